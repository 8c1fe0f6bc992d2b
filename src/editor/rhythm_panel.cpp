/*
 * Turns a click on the panel into a change of the shown page's rhythm clock or of one bit in
 * memory_r. rhythm_panel_click filters the position and picks a handler by row; the handler
 * changes a byte at once or gives the field's address to the drag editor. Bits set in
 * rhythm_changed tell the cycle which fields to store.
 */
#include "editor/rhythm_panel.h"

#include "editor/drag_editor.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_layout.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

using namespace globals;

// The rhythm clock of the shown page; all arithmetic is on bytes.
class PanelClock {
public:
    explicit PanelClock(Program& p) : g_(p.ds), page_(p.state.current_page) {}

    uint8_t get(uint16_t field) const { return g_.rhythm(field, page_); }
    // Takes an int so that callers can pass plain sums: 0 - 1 is stored as FFh, 255 + 1 as 0.
    void set(uint16_t field, int v) const { g_.set_rhythm(field, page_, uint8_t(v)); }
    void toggle_flag(uint8_t bit) const { set(rc_flags, get(rc_flags) ^ bit); }
    // A field holds one byte per page, side by side, so the drag editor gets the address of this
    // page's byte.
    uint16_t address_of(uint16_t field) const { return uint16_t(field + page_); }
    // offset + upper limit; 0 means no limit.
    uint8_t limit() const { return uint8_t(get(rc_offset) + get(rc_upper)); }

private:
    WorkspaceGlobals g_;
    int page_;
};

// Column 4 stands for the byte at the index, column 3 for the one before it; the row is the bit
// number. With page address 20h and index 10h, a click in row 2, column 6 gives a = 12h and flips
// bit 04h of 2012h.
void grid_click(Program& p, const PanelClock& clock, uint8_t row, uint8_t column) {
    if (!(WorkspaceGlobals(p.ds).rhythm_write_enable() & 1)) return;
    const uint8_t a = uint8_t(clock.get(rc_index) + column - 4);
    const uint8_t lim = clock.limit();
    if (lim != 0 && a > lim) return;
    const uint16_t address = uint16_t(clock.get(rc_page_address) * 256 + a);
    p.memory_r.set_u8(address, uint8_t(p.memory_r.u8(address) ^ (1u << row)));
}

// With offset 4 and upper 8 the limit is 12: from 12 the index goes to 13, which is past it, and
// returns to 4. With upper 0 it runs on through 255 to 0.
void index_up(const PanelClock& clock) {
    const uint8_t index = uint8_t(clock.get(rc_index) + 1);
    const bool past_limit = clock.get(rc_upper) != 0 && index > clock.limit();
    clock.set(rc_index, past_limit ? clock.get(rc_offset) : index);
}

void index_down(const PanelClock& clock) {
    const uint8_t old = clock.get(rc_index);
    const uint8_t index = uint8_t(old - 1);
    // Index 0 is tested by itself because 0 - 1 wraps to 255, which would not count as below the
    // offset. With offset 4 and upper 8, stepping down from 4 gives 12.
    const bool below = old == 0 || index < clock.get(rc_offset);
    clock.set(rc_index, below ? clock.limit() : index);
}

void toggle_write_enable(Program& p) {
    const WorkspaceGlobals g(p.ds);
    const uint8_t enable = uint8_t(g.rhythm_write_enable() ^ 1);
    g.set_u8(rhythm_write_enable, enable);
    pointer_hide(p);
    // The lamp is set here, between hiding and showing the pointer.
    current_page_view(p).set_highlight(kRhythmWriteLamp, enable & 1);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void row8_click(Program& p, const PanelClock& clock, uint8_t column) {
    switch (column) {
    case 3: return index_up(clock);
    case 4:
    case 5: return drag_editor_start(p, kRhythmIndexField, clock.address_of(rc_index));
    case 6: return index_down(clock);
    case 7: return toggle_write_enable(p);
    case 8:
    case 11:
        clock.set(rc_page_address, clock.get(rc_page_address) + (column == 8 ? 1 : -1));
        p.state.rhythm_changed |= kRhythmStorePageAddress;
        return;
    case 9:
    case 10:
        // Flagged when the drag starts, since the new value arrives only after this handler has
        // returned.
        p.state.rhythm_changed |= kRhythmStorePageAddress;
        return drag_editor_start(p, kRhythmPageField, clock.address_of(rc_page_address));
    default: return;
    }
}

void row9_click(Program& p, const PanelClock& clock, uint8_t column) {
    // The enable bit is not one of the fields the cycle stores.
    if (column == 3) return clock.toggle_flag(kRhythmEnabled);
    // Set before the switch because each case returns directly; the columns that start a drag need
    // it as well.
    p.state.rhythm_changed |= kRhythmStoreClockFields;
    switch (column) {
    case 4:
    case 5: return drag_editor_start(p, kRhythmTempoField, clock.address_of(rc_tempo));
    case 6: return clock.toggle_flag(kRhythmDown);
    case 7:
    case 8: return drag_editor_start(p, kRhythmUpperField, clock.address_of(rc_upper));
    case 9: return clock.set(rc_index, clock.get(rc_offset));
    case 10:
    case 11: return drag_editor_start(p, kRhythmOffsetField, clock.address_of(rc_offset));
    default: return;
    }
}

}  // namespace

void rhythm_panel_click(Program& p) {
    const uint8_t row = p.state.cell_row;
    const uint8_t column = p.state.cell_column;
    if (p.state.current_page == 0 || row > 9 || column < 3 || column > 11) return;
    // Set ahead of the row handlers, so it also covers a grid click that grid_click then turns
    // down.
    p.state.changed |= 1;
    const PanelClock clock(p);
    if (row <= 7) return grid_click(p, clock, row, column);
    if (row == 8) return row8_click(p, clock, column);
    row9_click(p, clock, column);
}

}  // namespace zun
