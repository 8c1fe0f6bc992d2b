/*
 * Steps the seven rhythm clocks once per cycle, keeps their settings in step with the
 * autoprogrammer column of the current index, and draws the shown page's rhythm panel. Edits
 * travel through the workspace: a bit in rhythm_changed asks for a store, and without it the
 * stored values are loaded over the workspace. The cycle draws the grid and the index before it
 * steps the clocks, so both show the position the previous cycle left, and tick_dividers must have
 * run before the stepping.
 */
#include "engine/rhythm_clocks.h"

#include "engine/ap_settings_cell.h"
#include "shared/ap_settings_rows.h"
#include "shared/panel_cells.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

using namespace globals;

constexpr uint8_t kGridMark = 0x02;
constexpr uint8_t kGridBeat = 0x07;
constexpr uint8_t kGridDot = 0xFA;

TextPage shown_page(Program& p) { return {p.machine.memory(), page_segment(p.state.current_page)}; }

void reset_clock(const WorkspaceGlobals& g, int q) {
    g.set_rhythm(rc_count, q, 0);
    g.set_rhythm(rc_index, q, g.rhythm(rc_offset, q));
}

// Counting up passes through 0 to the limit inclusive, so an upper value of 3 gives the four
// counts 0, 1, 2, 3.
void step_clock(const WorkspaceGlobals& g, int q) {
    const uint8_t flags = g.rhythm(rc_flags, q);
    const uint8_t upper = g.rhythm(rc_upper, q);
    // 256 lets an upper value of 0 use the whole byte: 255 goes to 256, which is stored as 0. A
    // limit of 0 would hold the count at 0.
    const int limit = upper == 0 ? 256 : upper;
    int count = g.rhythm(rc_count, q);
    if (!(flags & kRhythmDown)) {
        count = count + 1 > limit ? 0 : count + 1;
    } else {
        // A stored limit of 0 loads 0: the count stops at 0.
        count = count == 0 ? upper : count - 1;
    }
    g.set_rhythm(rc_count, q, uint8_t(count));
    // The sum wraps within a byte: count 200 with offset 100 gives index 44.
    g.set_rhythm(rc_index, q, uint8_t(count + g.rhythm(rc_offset, q)));
}

}  // namespace

void show_rhythm_grid(Program& p) {
    WorkspaceGlobals g(p.ds);
    const int page_no = p.state.current_page;
    const TextPage page = shown_page(p);
    const uint8_t index = g.rhythm(rc_index, page_no);
    const uint8_t limit = uint8_t(g.rhythm(rc_offset, page_no) + g.rhythm(rc_upper, page_no));
    const uint16_t base = uint16_t(g.rhythm(rc_page_address, page_no) << 8);
    for (int j = 0; j < kRhythmPanelWidth; ++j) {
        // The second column is the current index and the first the step before it; at index 0 the
        // first column shows step 255.
        const uint8_t step = uint8_t(index - 1 + j);
        // A step is one byte of the 256-byte page, with bit r for row r: page address 0x12 and
        // step 5 read offset 0x1205.
        const uint8_t bits = p.memory_r.u8(uint16_t(base + step));
        for (int r = 0; r < kRhythmGridRows; ++r) {
            uint8_t c;
            // Tested before the marks, so bits set beyond the limit stay hidden behind dots. A
            // limit of 0 cuts nothing off.
            if (limit != 0 && step > limit)
                c = kGridDot;
            else if (bits & (1u << r))
                c = kGridMark;
            else
                c = step % 4 == 0 ? kGridBeat : kGridDot;
            page.set_ch(cell_offset(r, kRhythmPanelColumn + j), c);
        }
    }
    page.set_highlight(kRhythmWriteLamp, g.rhythm_write_enable() & 1);
}

void sync_rhythm_page_address(Program& p) {
    WorkspaceGlobals g(p.ds);
    const int page_no = p.state.current_page;
    const uint16_t cell = ap_cell(g, ap_rows::rhythm_page_address + page_no);
    // A pending store wins over the load, which would put the old cell value back over the edit.
    // Only the shown page's address is exchanged here.
    if (p.state.rhythm_changed & kRhythmStorePageAddress) {
        p.ap_settings.set_u8(cell, g.rhythm(rc_page_address, page_no));
        p.state.rhythm_changed &= uint8_t(~kRhythmStorePageAddress);
    } else if (!(p.state.drag_editor_active & 1)) {
        g.set_rhythm(rc_page_address, page_no, p.ap_settings.u8(cell));
    }
    const TextPage page = shown_page(p);
    page.put_hex(kRhythmIndexField, g.rhythm(rc_index, page_no));
    page.put_hex(kRhythmPageField, g.rhythm(rc_page_address, page_no));
}

void sync_rhythm_clock_fields(Program& p) {
    WorkspaceGlobals g(p.ds);
    const pc::Segment& aps = p.ap_settings;
    if (p.state.rhythm_changed & kRhythmStoreClockFields) {
        const int q = p.state.current_page;
        aps.set_u8(ap_cell(g, ap_rows::rhythm_tempo + q), g.rhythm(rc_tempo, q));
        aps.set_u8(ap_cell(g, ap_rows::rhythm_upper + q), g.rhythm(rc_upper, q));
        aps.set_u8(ap_cell(g, ap_rows::rhythm_offset + q), g.rhythm(rc_offset, q));
        const uint16_t flags_cell = ap_cell(g, ap_rows::rhythm_direction + q);
        const bool down = g.rhythm(rc_flags, q) & kRhythmDown;
        // Only the direction bit is replaced; the other bits of the cell are kept.
        aps.set_u8(flags_cell,
                   uint8_t((aps.u8(flags_cell) & ~kApRhythmDownBit) | (down ? kApRhythmDownBit : 0)));
        p.state.rhythm_changed &= uint8_t(~kRhythmStoreClockFields);
        // Only the shown page's clock was stored; loading for all seven waits for a later cycle.
        return;
    }
    if (p.state.drag_editor_active & 1) return;
    for (int q = 1; q <= 7; ++q) {
        g.set_rhythm(rc_tempo, q, aps.u8(ap_cell(g, ap_rows::rhythm_tempo + q)));
        g.set_rhythm(rc_upper, q, aps.u8(ap_cell(g, ap_rows::rhythm_upper + q)));
        g.set_rhythm(rc_offset, q, aps.u8(ap_cell(g, ap_rows::rhythm_offset + q)));
        const bool down = aps.u8(ap_cell(g, ap_rows::rhythm_direction + q)) & kApRhythmDownBit;
        const uint8_t flags = g.rhythm(rc_flags, q);
        // The enable and reset bits live only in the workspace flags, so the load must leave them
        // alone.
        g.set_rhythm(rc_flags, q, uint8_t((flags & ~kRhythmDown) | (down ? kRhythmDown : 0)));
    }
}

void step_rhythm_clocks(Program& p) {
    WorkspaceGlobals g(p.ds);
    const bool forced_reset = g.hold() != 0 || p.state.reset_countdown != 0;
    for (int q = 1; q <= 7; ++q) {
        uint8_t flags = g.rhythm(rc_flags, q);
        if ((flags & kRhythmResetRequest) || forced_reset) {
            flags &= uint8_t(~kRhythmResetRequest);
            // kRhythmResetDone makes a long hold or countdown reset the clock once, not in each
            // cycle. It is cleared in the first cycle without a reset, and a clock being reset
            // does not step.
            if (!(flags & kRhythmResetDone)) {
                flags |= kRhythmResetDone;
                reset_clock(g, q);
            }
            g.set_rhythm(rc_flags, q, flags);
            continue;
        }
        flags &= uint8_t(~kRhythmResetDone);
        g.set_rhythm(rc_flags, q, flags);
        const uint8_t clock_tempo = g.rhythm(rc_tempo, q);
        // The tempo picks a divider: tempo 6 steps in every sixth cycle. Tempo 0 needs its own
        // test because the dividers have an entry 0 as well.
        if (clock_tempo == 0 || !(flags & kRhythmEnabled) || !p.scheduler.tick_bit(clock_tempo)) continue;
        step_clock(g, q);
    }
}

void show_rhythm_clock_controls(Program& p) {
    WorkspaceGlobals g(p.ds);
    const int q = p.state.current_page;
    const TextPage page = shown_page(p);
    const uint8_t flags = g.rhythm(rc_flags, q);
    page.set_highlight(kRhythmEnableLamp, flags & kRhythmEnabled);
    page.set_ch(kRhythmDirectionCell, (flags & kRhythmDown) ? 0x19 : 0x18);
    page.put_hex(kRhythmTempoField, g.rhythm(rc_tempo, q));
    page.put_hex(kRhythmUpperField, g.rhythm(rc_upper, q));
    page.put_hex(kRhythmOffsetField, g.rhythm(rc_offset, q));
}

}  // namespace zun
