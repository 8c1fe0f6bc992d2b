/*
 * Finishes a handler's work by bringing a module's box on its text page in line with its output
 * byte. apply_ending picks the steps, and both drawing routines get their cell from box_cell,
 * which refuses positions off the page. The aux byte carries state between passes: the last output
 * shown, or for a pulse, that it is already on display. The remaining helpers give handlers their
 * first-run, edge, tick and hold tests.
 */
#include "shared/endings.h"

#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kHighlight = 0x08;

bool differs(const ModuleRecord& rec) { return rec.output() != rec.aux(); }

// A pulse lasts until the next pass. With output 5 and aux 0, the first pass sets aux to 5, shows
// 05 and lights the lamp; the next finds aux set, clears both bytes, shows 00 and darkens it.
// After that both are zero and nothing is drawn.
void pulse(pc::Memory& memory, const ModuleRecord& rec) {
    if (rec.output() == 0 && rec.aux() == 0) return;
    if (rec.aux() != 0) {
        rec.set_output(0);
        rec.set_aux(0);
    } else {
        rec.set_aux(rec.output());
    }
    show_output_digits(memory, rec, rec.output());
    show_header_lamp(memory, rec, rec.output() != 0);
}

}  // namespace

// The page offset of a cell at `delta` bytes from the glyph cell, if it lies on the page.
bool box_cell(const ModuleRecord& rec, int delta, uint16_t& cell) {
    if (!is_text_page(rec.page_segment())) return false;
    const int glyph = rec.glyph_offset();
    // Signed arithmetic lets a negative delta fall below 0 and be refused instead of wrapping to a
    // high offset.
    const int at = glyph + delta;
    // Cells start at even offsets, character first, so an odd glyph offset would swap characters
    // and attributes. The cell's second byte must fit on the page too.
    if (glyph % 2 != 0 || at < 0 || at + 1 >= pc::kTextCellBytes) return false;
    cell = uint16_t(at);
    return true;
}

bool is_text_page(uint16_t segment) {
    return segment >= kVideoSegment && segment <= page_segment(7) && (segment & 0xFF) == 0;
}

void show_output_digits(pc::Memory& memory, const ModuleRecord& rec, uint8_t value) {
    uint16_t cell = 0;
    // If this cell is on the page, so is the first digit's, two bytes before it.
    if (!box_cell(rec, kOutputCellFromGlyph + 2, cell)) return;  // the second digit's cell
    TextPage(memory, rec.page_segment()).put_hex(uint16_t(cell - 2), value);
}

void show_header_lamp(pc::Memory& memory, const ModuleRecord& rec, bool on) {
    uint16_t cell = 0;
    if (!box_cell(rec, kLampCellFromGlyph, cell)) return;
    const pc::Segment page(memory, rec.page_segment());
    const uint16_t attr = uint16_t(cell + 1);
    // Only the highlight bit changes; the cell's other colour bits stay as they are.
    page.set_u8(attr, uint8_t(on ? page.u8(attr) | kHighlight : page.u8(attr) & ~kHighlight));
}

void apply_ending(pc::Memory& memory, const ModuleRecord& rec, Ending ending) {
    switch (ending) {
    case Ending::show_output: show_output_digits(memory, rec, rec.output()); return;
    case Ending::show_output_if_changed:
        // aux must take the new output after this test, or the box would be redrawn in every pass.
        if (!differs(rec)) return;
        rec.set_aux(rec.output());
        show_output_digits(memory, rec, rec.output());
        return;
    case Ending::show_output_lamp:
    case Ending::show_output_lamp7:
        if (!differs(rec)) return;
        rec.set_aux(rec.output());
        show_output_digits(memory, rec, rec.output());
        show_header_lamp(memory, rec,
                         ending == Ending::show_output_lamp ? rec.output() != 0 : (rec.output() & 0x80) != 0);
        return;
    case Ending::pulse_output: pulse(memory, rec); return;
    case Ending::lamp_only:
        if (!differs(rec)) return;
        rec.set_aux(rec.output());
        show_header_lamp(memory, rec, rec.output() != 0);
        return;
    case Ending::next_module: return;
    }
}

bool first_run(const ModuleRecord& rec) {
    if (rec.flags() & 0x01) return false;
    rec.set_flags(uint8_t(rec.flags() | 0x01));
    return true;
}

void set_input_default(const ModuleRecord& rec, uint16_t k, uint8_t v) { rec.set_word(k, constant_cell(v)); }

// With the bit clear at first, inputs 0, 5, 5, 0, 5 give false, true, false, false, true. Bits
// outside `mask` are kept, so several inputs can share one state byte.
bool strobe_edge(uint8_t input, uint8_t& state, uint8_t mask) {
    if (input == 0) {
        state = uint8_t(state & ~mask);
        return false;
    }
    if (state & mask) return false;
    state = uint8_t(state | mask);
    return true;
}

bool strobe_edge(pc::Segment ds, uint16_t state_byte, uint8_t mask, uint8_t input) {
    uint8_t state = ds.u8(state_byte);
    const bool edge = strobe_edge(input, state, mask);
    // Stored even without an edge, because a zero input clears the bit and so arms the next edge.
    ds.set_u8(state_byte, state);
    return edge;
}

uint8_t tick_test(const SchedulerState& scheduler, uint8_t period) {
    return scheduler.tick_bit(period) ? 1 : 0;
}

bool is_held(uint8_t hold_input, uint8_t hold_byte) { return hold_input != 0 || hold_byte != 0; }

bool is_held(const ModuleRecord& rec, uint16_t hold_word) {
    return is_held(rec.input(hold_word), WorkspaceGlobals(rec.segment()).hold());
}

}  // namespace zun
