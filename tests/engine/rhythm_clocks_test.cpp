/*
 * Steps the rhythm clocks by calling cycle_bookkeeping directly, one call for one cycle, and
 * checks their index, their flags and what they draw on the text pages. Settings flow from the
 * autoprogrammer memory into the clock fields on a cycle, except when a change made on the shown
 * page is waiting to go the other way. Because of that flow, most tests set a clock up through the
 * settings and not through its fields.
 */
#include "engine/rhythm_clocks.h"
#include "engine/engine_fixture.h"
#include "shared/screen_text.h"

namespace zun::test {
namespace {

using namespace globals;

class RhythmClocks : public EngineTest {
protected:
    // Clock fields come from the autoprogrammer settings of the current index every cycle.
    void set_clock(int q, uint8_t tempo, uint8_t upper, uint8_t offset, bool down = false) {
        // The high byte of the address picks the setting and the clock, the low byte the current
        // index. For clock 3 at index 0 the tempo is at 3300h and the upper limit at 4300h.
        const int idx = g.ap_index();
        program.ap_settings.set_u8(uint16_t((0x30 + q) * 256 + idx), tempo);
        program.ap_settings.set_u8(uint16_t((0x40 + q) * 256 + idx), upper);
        program.ap_settings.set_u8(uint16_t((0x50 + q) * 256 + idx), offset);
        program.ap_settings.set_u8(uint16_t((0x70 + q) * 256 + idx), down ? 0x10 : 0);
        // The enable bit lives in the clock's own flags and not in the settings, so it is added
        // there and the other flags are kept.
        g.set_rhythm(rc_flags, q, uint8_t(g.rhythm(rc_flags, q) | kRhythmEnabled));
    }
    // Records the index after a cycle has run, so the first entry already includes one step if the
    // clock is due.
    std::vector<int> indexes(int q, int cycles) {
        std::vector<int> out;
        for (int c = 0; c < cycles; ++c) {
            cycle_bookkeeping(program);
            out.push_back(g.rhythm(rc_index, q));
        }
        return out;
    }
};

TEST_F(RhythmClocks, CountsUpWithinUpperLimitAndOffset) {
    set_clock(3, 1, 3, 0x10);
    // The index is the offset plus a count that runs 0 to 3. The first cycle steps to 1, giving
    // 11h, and after 13h the count returns to 0.
    EXPECT_EQ(indexes(3, 6), (std::vector<int>{0x11, 0x12, 0x13, 0x10, 0x11, 0x12}));
    g.set_rhythm(rc_flags, 3, uint8_t(g.rhythm(rc_flags, 3) | kRhythmResetRequest));
    // The cycle that serves the request lands on the offset without stepping, and the next one
    // steps to 11h.
    EXPECT_EQ(indexes(3, 2), (std::vector<int>{0x10, 0x11}));
}

TEST_F(RhythmClocks, UpperLimitZeroCountsUpThroughAllSteps) {
    set_clock(1, 1, 0, 0);
    auto seen = indexes(1, 300);
    EXPECT_EQ(seen[254], 255);
    EXPECT_EQ(seen[255], 0);
    EXPECT_EQ(seen[256], 1);
}

TEST_F(RhythmClocks, CountsDownAndStopsAtZeroWithLimitZero) {
    set_clock(2, 1, 3, 0, true);
    // Stepping down from 0 reloads the upper limit, so the sequence starts at 3 and comes back to
    // it.
    EXPECT_EQ(indexes(2, 5), (std::vector<int>{3, 2, 1, 0, 3}));
    set_clock(2, 1, 0, 0, true);
    // Starts the count above 0 to show it running down. With limit 0 there is nothing to reload
    // and it stays at 0.
    g.set_rhythm(rc_count, 2, 2);
    EXPECT_EQ(indexes(2, 4), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(RhythmClocks, StepsOnlyOnTheirTickBitAndWhenEnabled) {
    set_clock(4, 3, 0, 0);
    cycle_bookkeeping(program);  // the first cycle sets every tick bit
    // Tempo 3 follows tick bit 3, which comes on the third and sixth of these cycles. The resync
    // cycle before them already made the index 1.
    EXPECT_EQ(indexes(4, 6), (std::vector<int>{1, 1, 2, 2, 2, 3}));
    g.set_rhythm(rc_flags, 4, 0);
    EXPECT_EQ(indexes(4, 6), (std::vector<int>{3, 3, 3, 3, 3, 3}));
}

TEST_F(RhythmClocks, HoldResetsOnceAndTheClockStaysReset) {
    set_clock(5, 1, 7, 0x20);
    indexes(5, 4);
    g.set_hold(kHoldHalt);
    EXPECT_EQ(indexes(5, 3), (std::vector<int>{0x20, 0x20, 0x20}));
    EXPECT_TRUE(g.rhythm(rc_flags, 5) & kRhythmResetDone);
    g.set_hold(0);
    EXPECT_EQ(indexes(5, 2), (std::vector<int>{0x21, 0x22}));  // first step one cycle after the hold
    EXPECT_FALSE(g.rhythm(rc_flags, 5) & kRhythmResetDone);
}

TEST_F(RhythmClocks, ResetCountdownResetsLikeAHold) {
    set_clock(6, 1, 0, 0);
    indexes(6, 5);
    program.state.reset_countdown = 2;
    // The first cycle lowers the countdown to 1 and resets, the second lowers it to 0 and lets the
    // clock step to 1.
    EXPECT_EQ(indexes(6, 3), (std::vector<int>{0, 1, 2}));  // counted down before the clocks step
}

TEST_F(RhythmClocks, ShownPageExchangesItsFieldsWithTheAutoprogrammer) {
    program.state.current_page = 2;
    g.set_rhythm(rc_tempo, 2, 6);
    g.set_rhythm(rc_upper, 2, 9);
    g.set_rhythm(rc_offset, 2, 0x40);
    g.set_rhythm(rc_flags, 2, kRhythmDown | kRhythmEnabled);
    g.set_rhythm(rc_page_address, 2, 0x33);
    // A nonzero value sends the fields of the shown page to the settings. Otherwise the settings
    // would overwrite the fields set above.
    program.state.rhythm_changed = 3;
    cycle_bookkeeping(program);
    const auto aps = [&](int row) { return program.ap_settings.u8(uint16_t(row * 256)); };
    EXPECT_EQ(aps(0x22), 0x33);
    EXPECT_EQ(aps(0x32), 6);
    EXPECT_EQ(aps(0x42), 9);
    EXPECT_EQ(aps(0x52), 0x40);
    EXPECT_EQ(aps(0x72), 0x10);
    EXPECT_EQ(program.state.rhythm_changed, 0);
    // The enable bit is the clock's own.
    program.ap_settings.set_u8(0x72 * 256, 0);
    // With no change pending the settings win again, so the cleared direction bit reaches the
    // clock.
    cycle_bookkeeping(program);
    EXPECT_EQ(g.rhythm(rc_flags, 2) & (kRhythmDown | kRhythmEnabled), kRhythmEnabled);
}

TEST_F(RhythmClocks, GridShowsStepsAroundTheCurrentOne) {
    program.state.current_page = 1;
    TextPage page(program.machine.memory(), page_segment(1));
    program.ap_settings.set_u8(0x21 * 256, 0x05);  // page address 5 from the autoprogrammer
    program.memory_r.set_u16(0x0500, 0);
    // Page address 5 puts step 0 at 0500h with one byte per step, and bit r of a byte lights row
    // r.
    program.memory_r.set_u8(0x0502, 0x81);  // step 2: rows 0 and 7
    set_clock(1, 0, 3, 0);                  // tempo 0: stopped, index stays 0
    // The grid is drawn before the cycle takes the fields: it shows them one cycle later.
    cycle_bookkeeping(program);
    cycle_bookkeeping(program);
    // Column 3 is step FFh (outside 0..3), column 4 the current step 0.
    const auto ch = [&](int r, int c) { return page.ch(cell_offset(r, c)); };
    // Step s stands in column 4 + s. FAh fills empty and outside cells, 07h marks a beat and 02h a
    // hit.
    EXPECT_EQ(ch(0, 3), 0xFA);
    EXPECT_EQ(ch(0, 4), 0x07);
    EXPECT_EQ(ch(0, 5), 0xFA);
    EXPECT_EQ(ch(0, 6), 0x02);
    EXPECT_EQ(ch(7, 6), 0x02);
    EXPECT_EQ(ch(3, 6), 0xFA);
    EXPECT_EQ(ch(0, 8), 0xFA);  // step 4 is past the limit 3
    EXPECT_EQ(page.ch(cell_offset(8, 9)), '0');
    EXPECT_EQ(page.ch(cell_offset(8, 10)), '5');
    // offset + upper = 0: nothing is outside, so beats show every 4th step.
    set_clock(1, 0, 0, 0);
    cycle_bookkeeping(program);
    cycle_bookkeeping(program);
    EXPECT_EQ(ch(0, 3), 0xFA);
    EXPECT_EQ(ch(0, 8), 0x07);
    EXPECT_EQ(ch(0, 6), 0x02);
}

TEST_F(RhythmClocks, ControlsRowShowsTheShownPagesClock) {
    program.state.current_page = 3;
    set_clock(3, 0x18, 0x0F, 0x2A, true);
    // One cycle is enough here, unlike the grid, so this row already shows the fields taken in the
    // same cycle.
    cycle_bookkeeping(program);
    TextPage page(program.machine.memory(), page_segment(3));
    std::string s;
    for (int c = 4; c <= 11; ++c) s += char(page.ch(cell_offset(9, c)));
    // Column 9 is compared with itself, so the separator there is left open. 19h is the down arrow
    // of the PC character set.
    EXPECT_EQ(s, std::string("18") + char(0x19) + "0F" + char(page.ch(cell_offset(9, 9))) + "2A");
    EXPECT_TRUE(page.attr(cell_offset(9, 3)) & 0x08);
}

}  // namespace
}  // namespace zun::test
