// Draws text cells, messages and the cursor on the curses screen, which shows them at present(). A
// cell's attribute byte goes through style_for(), which maps it once for the current palette and
// keeps the result, taking a colour pair unless the terminal is monochrome. In exact mode the
// sixteen palette colours are also loaded into the terminal's own colour registers. The macro here
// must precede curses.h, which declares the wide-character calls accordingly.
#define NCURSES_WIDECHAR 1
#include "host/terminal_curses_sink.h"

#include <curses.h>

#include "host/cp437.h"

namespace host {

namespace {

TerminalColours query_colours() {
    TerminalColours t;
    t.has_colours = has_colors();
    t.can_change_colours = can_change_color();
    t.colours = COLORS;
    t.pairs = COLOR_PAIRS;
    // Direct-colour terminal descriptions carry the RGB flag.
    t.direct_colour = tigetflag(const_cast<char*>("RGB")) > 0 || COLORS >= (1 << 24);
    return t;
}

// Curses colour components run from 0 to 1000.
int component(uint8_t v) { return v * 1000 / 255; }

// A thin underline cursor (the BIOS's normal shape) or a tall block (insert mode and the like).
int cursor_visibility(const TextCursor& c) {
    if (!c.visible || (c.start_line & 0x20) != 0) return 0;
    return c.end_line > c.start_line && c.end_line - c.start_line >= 2 ? 2 : 1;
}

}  // namespace

TerminalCursesSink::TerminalCursesSink()
    : mode_(choose_colour_mode(query_colours())),
      exact_base_(exact_colour_base(query_colours())),
      pairs_(COLOR_PAIRS, [](int pair, int fg, int bg) { return init_extended_pair(pair, fg, bg) == OK; }) {
    if (mode_ == ColourMode::kExact) load_exact_colours();
}

void TerminalCursesSink::load_exact_colours() {
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_[i];
        // A component of 170 becomes 170 * 1000 / 255 = 666.
        init_extended_color(exact_base_ + i, component(c.r), component(c.g), component(c.b));
    }
    changed_colours_ = true;
}

TerminalSize TerminalCursesSink::size() { return {COLS, LINES}; }

void TerminalCursesSink::clear_all() {
    erase();
    // Makes the next refresh repaint the whole screen instead of sending only the differences.
    clearok(curscr, TRUE);
}

const TerminalCursesSink::Style& TerminalCursesSink::style_for(uint8_t attribute) {
    auto& slot = styles_[attribute];
    if (slot) return *slot;
    const TerminalStyle s = map_attribute(attribute, mode_, exact_base_, palette_);
    Style style{A_NORMAL, 0};
    if (s.bold) style.attrs |= A_BOLD;
    if (s.reverse) style.attrs |= A_REVERSE;
    if (s.blink) style.attrs |= A_BLINK;
    if (mode_ != ColourMode::kMono) style.pair = pairs_.pair_for(s.foreground, s.background);
    slot = style;
    return *slot;
}

void TerminalCursesSink::put_cell(int row, int column, uint8_t character, uint8_t attribute) {
    const Style& style = style_for(attribute);
    const wchar_t text[2] = {wchar_t(cp437_to_unicode(character)), L'\0'};
    cchar_t cell;
    int pair = style.pair;
    // The short can't hold pair numbers above 32767; ncurses with extended colours takes the full
    // number from the int behind the last argument.
    setcchar(&cell, text, attr_t(style.attrs), short(pair), &pair);
    // The bottom-right cell reports an error as the cursor cannot move past it; it is drawn.
    mvadd_wch(row, column, &cell);
}

void TerminalCursesSink::show_message(std::string_view text) {
    erase();
    clearok(curscr, TRUE);
    mvaddnstr(0, 0, text.data(), int(text.size()));
}

void TerminalCursesSink::set_cursor(const TextCursor& cursor) {
    const int visibility = cursor_visibility(cursor);
    if (visibility == 0 || cursor.row >= LINES || cursor.column >= COLS) {
        curs_set(0);
        leaveok(stdscr, TRUE);
        return;
    }
    leaveok(stdscr, FALSE);
    move(cursor.row, cursor.column);
    curs_set(visibility);
}

void TerminalCursesSink::set_palette(const VgaPalette& palette) {
    palette_ = palette;
    // The kept styles were mapped from the old palette. The pairs can stay, as they are keyed by
    // terminal colour numbers.
    styles_.fill(std::nullopt);
    if (mode_ == ColourMode::kExact) load_exact_colours();
}

void TerminalCursesSink::present() { refresh(); }

void TerminalCursesSink::bell() { ::beep(); }

}  // namespace host
