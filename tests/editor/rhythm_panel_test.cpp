// The rhythm panel of a work page clicked through the main loop.
#include "panel_fixture.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"

namespace zun::test {
namespace {

using namespace globals;

// The helpers work on the clock of page 1, the page that the fixture's SetUp leaves on screen and
// that the clicks hit.
class RhythmPanelTest : public PanelTest {
protected:
    uint8_t field(uint16_t f) { return g.rhythm(f, 1); }
    void set_field(uint16_t f, uint8_t v) { g.set_rhythm(f, 1, v); }
    void set_clock(uint8_t index, uint8_t offset, uint8_t upper) {
        set_field(rc_index, index);
        set_field(rc_offset, offset);
        set_field(rc_upper, upper);
    }
};

// The index runs from offset to offset + upper and wraps at both ends: with offset 10h and upper
// 0Fh, up from 1Fh gives 10h and down from 10h gives 1Fh. An index below the range, such as 00h,
// goes to 1Fh on a step down. With upper 0 there is no wrapping: 00h and FFh stay where they are.
TEST_F(RhythmPanelTest, IndexArrowsWrapWithinOffsetAndUpperLimit) {
    struct Case {
        uint8_t index, offset, upper, column, expected;
    };
    constexpr uint8_t up = 3, down = 6;
    // clang-format off
    const Case cases[] = {
        {0x00, 0x10, 0x0F, down, 0x1F}, {0x1F, 0x10, 0x0F, up, 0x10},  {0x05, 0x00, 0x00, down, 0x04},
        {0x00, 0x00, 0x00, down, 0x00}, {0xFF, 0x00, 0x00, up, 0x00},  {0x10, 0x10, 0x0F, down, 0x1F},
        {0x12, 0x10, 0x0F, down, 0x11}, {0x0E, 0x00, 0x0F, up, 0x0F},  {0x0F, 0x00, 0x0F, up, 0x00},
    };
    // clang-format on
    for (const Case& c : cases) {
        set_clock(c.index, c.offset, c.upper);
        click(c.column, 8);
        EXPECT_EQ(field(rc_index), c.expected) << std::hex << int(c.index) << " " << int(c.offset) << " "
                                               << int(c.upper) << " col " << int(c.column);
    }
    // Stepping the index is not noted as a changed setting.
    EXPECT_EQ(s.rhythm_changed, 0);
}

// A grid column stands for the index plus its distance from column 4, and the row is the bit
// number. With page address 03h and index 20h, column 5 in row 2 is bit 2 of 0321h.
TEST_F(RhythmPanelTest, GridTogglesMemoryRBitsWithinTheLimit) {
    g.set_u8(rhythm_write_enable, 1);
    set_field(rc_page_address, 0x03);
    set_clock(0x20, 0x00, 0x00);
    click(5, 2);  // address index + 1, bit 2
    EXPECT_EQ(program.memory_r.u8(0x0321), 0x04);
    click(3, 7);  // the column left of the index
    EXPECT_EQ(program.memory_r.u8(0x031F), 0x80);
    // A second click on the same cell clears the bit again.
    click(5, 2);
    EXPECT_EQ(program.memory_r.u8(0x0321), 0x00);

    // Offset 0 and upper limit 0Fh: addresses above 0Fh are out of the clock's range.
    set_clock(0x0F, 0x00, 0x0F);
    // Two columns right of index 0Fh is 11h, beyond the upper limit, so the click must leave
    // memory alone.
    click(6, 0);  // 11h
    EXPECT_EQ(program.memory_r.u8(0x0311), 0x00);
    click(4, 0);  // 0Fh itself
    EXPECT_EQ(program.memory_r.u8(0x030F), 0x01);
}

TEST_F(RhythmPanelTest, GridWithWriteEnableOffOnlyMarksTheWorkChanged) {
    g.set_u8(rhythm_write_enable, 0);
    set_field(rc_page_address, 0x00);
    set_clock(0x00, 0x00, 0x00);
    s.changed = 0;
    // Column 6 with index 0 is address 0002h. The byte stays as it is, yet bit 0 of changed is
    // set.
    click(6, 4);
    EXPECT_EQ(program.memory_r.u8(0x0002), 0x00);
    EXPECT_EQ(s.changed & 1, 1);
}

TEST_F(RhythmPanelTest, ControlsChangeTheClockAndSayWhatTheCycleStores) {
    g.set_u8(rhythm_write_enable, 0);
    click(7, 8);  // the write-enable lamp follows at once
    EXPECT_EQ(g.rhythm_write_enable() & 1, 1);
    EXPECT_TRUE(lit(1, 8, 7));
    click(7, 8);
    EXPECT_EQ(g.rhythm_write_enable() & 1, 0);
    EXPECT_FALSE(lit(1, 8, 7));
    EXPECT_EQ(s.rhythm_changed, 0);

    set_field(rc_page_address, 0x00);
    // The page address wraps as a byte: down from 00h gives FFh, then two steps up give 00h and
    // 01h. This sets bit 0 of rhythm_changed, while the flag and index controls below set bit 1.
    click(11, 8);
    EXPECT_EQ(field(rc_page_address), 0xFF);
    click(8, 8);
    click(8, 8);
    EXPECT_EQ(field(rc_page_address), 0x01);
    EXPECT_EQ(s.rhythm_changed, 0x01);

    // The enable bit is not stored with the autoprogrammer settings.
    s.rhythm_changed = 0;
    const uint8_t flags = field(rc_flags);
    click(3, 9);
    EXPECT_EQ(field(rc_flags), flags ^ kRhythmEnabled);
    EXPECT_EQ(s.rhythm_changed, 0);

    click(6, 9);
    EXPECT_EQ(field(rc_flags), flags ^ kRhythmEnabled ^ kRhythmDown);
    EXPECT_EQ(s.rhythm_changed, 0x02);

    s.rhythm_changed = 0;
    // Index 37h lies within 30h to 38h, yet the click takes it back to the start of the range.
    set_clock(0x37, 0x30, 0x08);
    click(9, 9);  // "+"
    EXPECT_EQ(field(rc_index), 0x30);
    EXPECT_EQ(s.rhythm_changed, 0x02);
    EXPECT_EQ(s.ui_state, kUiIdle);
}

TEST_F(RhythmPanelTest, StartingAFieldDragCancelsThePendingCommandFirst) {
    click(0, kRowDel);
    ASSERT_EQ(s.ui_state, kUiDeleteArmed);
    click(10, 9);  // the offset field
    EXPECT_EQ(s.ui_state, kUiDragEditor);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::drag_editor_end);
    // The DEL mark is checked on all eight pages, not just on the one shown, because a cancelled
    // command must leave none lit.
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_FALSE(lit(n, kRowDel, 0)) << int(n);
    EXPECT_TRUE(lit(1, 9, 10));
    EXPECT_TRUE(lit(1, 9, 11));
    // The change is noted as soon as the drag starts, before any motion.
    EXPECT_EQ(s.rhythm_changed, 0x02);
}

}  // namespace
}  // namespace zun::test
