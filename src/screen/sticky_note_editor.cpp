// The sticky-note editor. The note is one run of rows x 33 characters, so the cursor keys,
// deleting and inserting cross line ends.

#include "screen/sticky_note_editor.h"

#include <algorithm>

#include "pc/pc_constants.h"
#include "pc/regs.h"
#include "screen/pointer_state.h"
#include "screen/sticky_note_state.h"
#include "shared/button_look.h"
#include "shared/console_calls.h"
#include "shared/data_layout.h"
#include "shared/screen_text.h"
#include "shared/sticky_note_memory.h"

namespace zun {
namespace {

constexpr uint16_t kLineChars = 33;
constexpr uint8_t kBoxAttr = 0x6F;
// 47 + 33 = 80, so at this limit the box ends at the right edge of the page.
constexpr uint8_t kMaxBoxColumn = 47;
constexpr uint16_t kEditorState = kStickyNoteTable + 3 * 12;  // eight words after the table
constexpr uint8_t kPressed = kButtonNewPress | kButtonLeft;

// One editing session. `pos_at`, `text` and `saved` are offsets into `mem`, the note memory, while
// box_cell and cell give offsets into `page`. They mean nothing until open_editor has filled the
// fields.
struct Editor {
    Program& p;
    const ModuleRecord& rec;
    uint16_t entry;  // the size's entry in the StickyNoteTable
    pc::Segment mem;
    pc::Segment page;
    uint16_t pos_at = 0;
    uint16_t text = 0;
    uint16_t saved = 0;
    int rows = 0;
    int box_column = 0;
    int box_row = 0;
    // Stays within 0 to size() - 1; the keys that move it wrap around at both ends.
    int cursor = 0;  // line x 33 + column

    int size() const { return rows * kLineChars; }
    uint16_t box_cell() const { return uint16_t(box_row * pc::kTextRowBytes + box_column * 2); }
    uint16_t cell(int r, int c) const { return uint16_t(box_cell() + r * pc::kTextRowBytes + c * 2); }
    uint8_t ch(int i) const { return mem.u8(uint16_t(text + i)); }
    void set_ch(int i, uint8_t v) const { mem.set_u8(uint16_t(text + i), v); }
};

bool insert_mode(const Program& p) { return (p.part<StickyNoteState>().insert_mode & 1) != 0; }

void set_mode_shape(Program& p) { set_cursor_shape(p, insert_mode(p) ? kCursorUnderline : 0x0407); }

void place_text_cursor(const Editor& e) {
    const int row = e.box_row + e.cursor / kLineChars;
    const int column = e.box_column + e.cursor % kLineChars;
    set_cursor_position(e.p, e.p.state.current_page, uint8_t(row), uint8_t(column));
}

// The soft mouse cursor off and on around a group of screen writes.
void soft_cursor_off(Program& p) {
    const pc::Segment now(p.machine.memory(), p.state.page_segment_now);
    now.set_u16(p.part<PointerState>().cursor_cell, p.part<PointerState>().saved_cursor_cell);
    // No soft cursor is drawn from here on, and keep_cell stops the event handler from writing the
    // saved word over cells being redrawn.
    p.part<PointerState>().soft_cursor_attr = 0;
    p.part<PointerState>().keep_cell = 1;
}
void soft_cursor_on(Program& p) {
    const pc::Segment now(p.machine.memory(), p.state.page_segment_now);
    p.part<PointerState>().soft_cursor_attr = kSoftCursorAttr;
    p.part<PointerState>().keep_cell = 0;
    // Read afresh because the writes may have changed the cell. The cursor is not drawn here; the
    // next mouse event does that.
    p.part<PointerState>().saved_cursor_cell = now.u16(p.part<PointerState>().cursor_cell);
}

void draw_box(const Editor& e) {
    for (int r = 0; r < e.rows; ++r)
        for (int c = 0; c < kLineChars; ++c)
            e.page.set_u16(e.cell(r, c), uint16_t(kBoxAttr << 8 | e.ch(r * kLineChars + c)));
}

void redraw(const Editor& e) {
    // With interrupts off, no mouse event comes between the screen writes and the changes of
    // cursor state around them.
    e.p.machine.cli();
    soft_cursor_off(e.p);
    draw_box(e);
    soft_cursor_on(e.p);
    e.p.machine.sti();
}

// Saves the cells under the box (save) or writes them back (restore).
void swap_cells(const Editor& e, bool save) {
    for (int r = 0; r < e.rows; ++r)
        for (int c = 0; c < kLineChars; ++c) {
            // Saved words lie row by row without gaps: row 1, column 0 is at saved + 66.
            const uint16_t at = uint16_t(e.saved + 2 * (r * kLineChars + c));
            if (save) {
                e.mem.set_u16(at, e.page.u16(e.cell(r, c)));
            } else {
                e.page.set_u16(e.cell(r, c), e.mem.u16(at));
            }
        }
}

int end_position(const Editor& e) {
    // The place after the last non-blank character. In a note of 99 characters, a last character
    // at 40 gives 41, but one at 98 wraps to 0, the same as an empty note.
    for (int i = e.size() - 1; i >= 0; --i)
        if (e.ch(i) != ' ') return (i + 1) % e.size();
    return 0;
}

// A damaged file may hold a position the move loop never stores: the box is kept on the page.
void read_position(Editor& e) {
    const uint16_t w = e.mem.u16(e.pos_at);
    // The low byte is the column, the high byte the row: 0530h asks for column 48, limited to 47,
    // and row 5.
    e.box_column = std::min<int>(w & 0xFF, kMaxBoxColumn);
    e.box_row = std::min<int>(w >> 8, pc::kTextRows - e.rows);
}

void store_position(const Editor& e) { e.mem.set_u16(e.pos_at, uint16_t(e.box_row << 8 | e.box_column)); }

bool open_editor(Editor& e) {
    const uint16_t entry = e.entry;
    const auto& sizes = kStickyNoteSizes;
    const auto it = std::find_if(sizes.begin(), sizes.end(), [&](const StickyNoteSize& s) {
        // `entry` is an address, not an index: kStickyNoteTable + 24 selects the third size.
        return entry == kStickyNoteTable + 12 * (&s - sizes.data());
    });
    if (it == sizes.end()) return false;  // never clicked: no note to open
    // The table in memory is always the built-in one.
    const uint16_t i = e.rec.instance() & 0x0F;
    e.pos_at = uint16_t(it->positions + 2 * i);
    e.text = uint16_t(it->texts + it->text_bytes * i);
    e.saved = uint16_t(it->saved_cells + it->saved_bytes * i);
    e.rows = it->rows;
    read_position(e);
    // The first word is the position as stored, while box_cell() already uses the limited one.
    const uint16_t state[8] = {e.mem.u16(e.pos_at), e.pos_at, e.box_cell(),    e.text,
                               it->text_bytes,      e.saved,  it->saved_bytes, it->rows};
    for (int k = 0; k < 8; ++k) e.mem.set_u16(uint16_t(kEditorState + 2 * k), state[k]);
    return true;
}

void show_box(const Editor& e) {
    e.p.machine.cli();
    soft_cursor_off(e.p);
    // Saved only after the soft cursor is off; otherwise its colour would be kept as background
    // and come back when the box closes.
    swap_cells(e, true);
    draw_box(e);
    soft_cursor_on(e.p);
    e.p.machine.sti();
}

void delete_at_cursor(const Editor& e) {
    // Runs forward so that each character is read before it is overwritten. On the last cell the
    // loop does nothing and only the blank is written.
    for (int i = e.cursor; i + 1 < e.size(); ++i) e.set_ch(i, e.ch(i + 1));
    e.set_ch(e.size() - 1, ' ');
    redraw(e);
}

void type_char(Editor& e, uint8_t c) {
    // Insert mode shifts from the end backward, so no character is overwritten before it has
    // moved; the note's last character drops out.
    if (insert_mode(e.p))
        for (int i = e.size() - 1; i > e.cursor; --i) e.set_ch(i, e.ch(i - 1));
    e.set_ch(e.cursor, c);
    e.p.state.changed = 1;
    redraw(e);
    e.cursor = (e.cursor + 1) % e.size();
}

void move_lines(Editor& e, int by) {
    const int line = (e.cursor / kLineChars + by + e.rows) % e.rows;
    e.cursor = line * kLineChars + e.cursor % kLineChars;
}

void extended_key(Editor& e, uint8_t scan) {
    switch (scan) {
    // The cases are BIOS scan codes. Adding size() - 1 steps left without going negative, so
    // position 0 wraps to the last cell.
    case 0x4B: e.cursor = (e.cursor + e.size() - 1) % e.size(); break;
    case 0x4D: e.cursor = (e.cursor + 1) % e.size(); break;
    case 0x50: move_lines(e, 1); break;
    case 0x48: move_lines(e, -1); break;
    case 0x47: e.cursor = 0; break;
    case 0x4F: e.cursor = end_position(e); break;
    case 0x53: delete_at_cursor(e); break;
    case 0x2E:
        for (int i = 0; i < e.size(); ++i) e.set_ch(i, ' ');
        redraw(e);
        break;
    case 0x52:
        e.p.part<StickyNoteState>().insert_mode ^= 1;
        set_mode_shape(e.p);
        break;
    default: return;
    }
}

void handle_key(Editor& e, uint16_t key) {
    const uint8_t c = uint8_t(key & 0xFF);
    switch (c) {
    // Character 00h marks a key without a character, told apart by its scan code in the high byte.
    case 0x00: extended_key(e, uint8_t(key >> 8)); break;
    case 0x08:
        // At position 0 this wraps to the last cell, and the delete then blanks that one.
        e.cursor = (e.cursor + e.size() - 1) % e.size();
        delete_at_cursor(e);
        break;
    case 0x0D:
        // Enter only moves to the start of the next line, or from the last line to the first; the
        // text is not split.
        e.cursor -= e.cursor % kLineChars;
        move_lines(e, 1);
        break;
    // Escape types nothing and does not close the box; a press outside it does.
    case 0x1B: break;
    default: type_char(e, c); break;
    }
    place_text_cursor(e);
}

// The next key from the BIOS, if one is waiting.
bool key_waiting(Program& p, uint16_t& key) {
    pc::Regs r;
    r.set_ah(0x01);
    // Set beforehand, so that a handler which leaves the flag alone reads as "no key".
    r.flags |= pc::kFlagZero;
    p.machine.int86(pc::kKeyboardInterrupt, r);
    if (r.flags & pc::kFlagZero) return false;
    // Function 01h only looks at the key; this read removes it and cannot block, as one is
    // waiting.
    key = bios_read_key(p);
    return true;
}

void wait_for_press(Editor& e) {
    uint16_t key = 0;
    // Both bits must be set. The event handler raises the new-press bit on a release, so a button
    // merely held down does not count.
    while (look_at_buttons(e.p) != kPressed) {
        if (key_waiting(e.p, key)) {
            handle_key(e, key);
        } else if (look_at_buttons(e.p) != kPressed) {  // the key check may have seen a press
            e.p.machine.wait_for_event();
        }
    }
}

bool inside_box(const Editor& e, int column, int row) {
    return column >= e.box_column && column < e.box_column + kLineChars && row >= e.box_row &&
           row < e.box_row + e.rows;
}

void move_box(Editor& e, int grab_column, int grab_row) {
    RuntimeState& s = e.p.state;
    const int column = std::clamp(int(s.cell_column) - grab_column, 0, int(kMaxBoxColumn));
    const int row = std::clamp(int(s.cell_row) - grab_row, 0, 25 - e.rows);
    // The limited position is written back so that the comparison in move_loop matches at the page
    // edge. Grabbed at column 5 with the mouse at 60, the box stops at 47 and the cell column
    // becomes 52.
    s.cell_column = uint8_t(column + grab_column);
    s.cell_row = uint8_t(row + grab_row);
    e.p.machine.cli();
    soft_cursor_off(e.p);
    // The old background goes back while box_column and box_row still name the old place. Saving
    // the new place first would catch the box's own cells where the two overlap.
    swap_cells(e, false);
    e.box_column = column;
    e.box_row = row;
    store_position(e);
    swap_cells(e, true);
    draw_box(e);
    soft_cursor_on(e.p);
    e.p.machine.sti();
}

// Follows the mouse while the button is held; the text cursor goes to the grabbed cell.
void move_loop(Editor& e) {
    RuntimeState& s = e.p.state;
    const int grab_column = s.cell_column - e.box_column;
    const int grab_row = s.cell_row - e.box_row;
    e.cursor = grab_row * kLineChars + grab_column;
    set_cursor_shape(e.p, kCursorHidden);
    move_box(e, grab_column, grab_row);
    while (look_at_buttons(e.p) == kPressed) {
        if (s.cell_column - grab_column != e.box_column || s.cell_row - grab_row != e.box_row) {
            s.changed = 1;
            move_box(e, grab_column, grab_row);
        } else {
            e.p.machine.wait_for_event();
        }
    }
    place_text_cursor(e);
    set_mode_shape(e.p);
    // Leaves the state as after a release, so the next left press counts at once.
    s.button_state = kButtonNewPress;
}

void close_editor(const Editor& e) {
    set_cursor_shape(e.p, kCursorHidden);
    e.p.machine.cli();
    soft_cursor_off(e.p);
    swap_cells(e, false);
    soft_cursor_on(e.p);
    e.p.machine.sti();
}

}  // namespace

void sticky_note_editor(Program& p, const ModuleRecord& rec, uint16_t entry) {
    Editor e{p, rec, entry, sticky_note_memory(p.machine.memory()),
             pc::Segment(p.machine.memory(), rec.page_segment())};
    if (open_editor(e)) {
        show_box(e);
        // A press made before the opening does not count; a release seen already (the pad
        // click came whole) stays, or the first click in the box would not count either.
        if (p.state.button_state != kButtonNewPress) p.state.button_state &= uint8_t(~kButtonNewPress);
        set_mode_shape(p);
        e.cursor = end_position(e);
        place_text_cursor(e);
        for (;;) {
            wait_for_press(e);
            if (!inside_box(e, p.state.cell_column, p.state.cell_row)) break;
            move_loop(e);
        }
        close_editor(e);
    }
    // From here on the steps also run when no size matched, so the edit ends either way. Clearing
    // the new-press bit keeps the press that closed the box from counting again.
    rec.set_output(0);
    p.state.sticky_edit_active = 0;
    p.state.button_state &= uint8_t(~kButtonNewPress);
}

}  // namespace zun
