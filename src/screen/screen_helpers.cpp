/*
 * Writes three-cell readouts, lights and clears buttons, and keeps the command bit of the hold
 * byte. The highlight functions hide the pointer, write, ask for a re-read and show it again. The
 * readouts only write their cells, so hiding the pointer is left to their caller.
 */
#include "screen/screen_helpers.h"

#include <bit>

#include "screen/cell_attributes.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_layout.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

void put_readout(Program& p, const TextPage& page, uint16_t cell, const uint8_t (&chars)[3]) {
    const bool edit = p.state.value_drag_active != 0 || p.state.magenta_edit_active != 0;
    for (int i = 0; i < 3; ++i) {
        const uint16_t at = uint16_t(cell + 2 * i);
        page.set_ch(at, chars[i]);
        if (edit) page.set_attr(at, p.part<PointerState>().readout_attr);
    }
}

void set_button_highlight(Program& p, uint16_t cell, bool on) {
    pointer_hide(p);
    for (uint8_t n = 0; n < pc::kTextPages; ++n) {
        const TextPage page = page_view(p, n);
        for (int i = 0; i < 3; ++i) page.set_highlight(uint16_t(cell + 2 * i), on);
    }
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace

void show_decimal(Program& p, uint8_t value, const TextPage& page, uint16_t cell) {
    // 207 gives "2", then 20 % 10 = "0", then "7".
    const uint8_t chars[3] = {uint8_t('0' + value / 100), uint8_t('0' + value / 10 % 10),
                              uint8_t('0' + value % 10)};
    put_readout(p, page, cell, chars);
}

void show_note(Program& p, uint8_t value, const TextPage& page, uint16_t cell) {
    static constexpr char kNames[] = "C:C#D:D#E:F:F#G:G#A:A#B:";
    const int n = value & 0x7F;
    const int semitone = n % 12;
    // The table holds letter then sign, but the sign is shown first: 61 is semitone 1 of octave 5
    // and reads "#C5". Values from 120 up are octave 10, which is why one hexadecimal digit is
    // needed.
    const uint8_t chars[3] = {uint8_t(kNames[2 * semitone + 1]), uint8_t(kNames[2 * semitone]),
                              uint8_t(hex_digit(uint8_t(n / 12)))};
    put_readout(p, page, cell, chars);
}

int lowest_set_bit(uint16_t mask) { return std::countr_zero(mask); }
// Numbers wrap at 16: bit_mask(17) is 0002h.
uint16_t bit_mask(int n) { return uint16_t(1u << (n & 15)); }
uint8_t to_upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? uint8_t(ch - 0x20) : ch; }

void highlight_button(Program& p, uint16_t cell) { set_button_highlight(p, cell, true); }
void unhighlight_button(Program& p, uint16_t cell) { set_button_highlight(p, cell, false); }

void unhighlight_file_name(Program& p, uint16_t cell) {
    pointer_hide(p);
    const TextPage page = page_view(p, 0);
    for (int i = 0; i < 8; ++i) page.set_highlight(uint16_t(cell + 2 * i), false);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void show_halt_lamp(Program& p) {
    const uint16_t hlt = cell_offset(kRowHlt, 0);
    if (WorkspaceGlobals(p.ds).hold() & kHoldHalt)
        highlight_button(p, hlt);
    else
        unhighlight_button(p, hlt);
    // Runs whether the lamp was lit or cleared, so each lamp update also ends a command hold.
    clear_command_hold(p);
}

void set_command_hold(Program& p) {
    const WorkspaceGlobals g(p.ds);
    g.set_hold(uint8_t(g.hold() | kHoldCommand));
}

void clear_command_hold(Program& p) {
    const WorkspaceGlobals g(p.ds);
    g.set_hold(uint8_t(g.hold() & ~kHoldCommand));
    // Both countdowns are set even when the command bit was already clear.
    p.state.command_countdown = 2;
    p.state.measure_countdown = 1;
}

}  // namespace zun
