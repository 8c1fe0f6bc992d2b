/*
 * Checks the small drawing and bit helpers by calling them on emulated text pages and reading the
 * result back. The attribute tests first give the cells a known colour, then call a helper with a
 * byte offset from cell_offset and read the cells through page() or text_at(). A cell takes two
 * bytes and a row 160, hence the steps of 2 and 160. Drag, edit and hold flags live in shared
 * program state, so the order in which a test sets them decides what the next call draws.
 */
#include "screen/screen_helpers.h"

#include "shared/workspace_globals.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

class ScreenHelpersTest : public EditorTest {};

// A note reads as a sign, a letter and an octave digit that runs on into hex: 61 is 5 * 12 + 1,
// shown "#C5", and 127 is 10 * 12 + 7, shown ":GA". 128 reads like note 0, not as octave A.
TEST_F(ScreenHelpersTest, DecimalAndNoteReadouts) {
    struct Case {
        bool note;
        uint8_t value;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {false, 0, "000"}, {false, 255, "255"}, {false, 7, "007"}, {false, 100, "100"},
        {true, 60, ":C5"}, {true, 61, "#C5"}, {true, 0, ":C0"}, {true, 127, ":GA"},
        {true, 128, ":C0"}, {true, 0x46, "#A5"}, {true, 0x47, ":B5"},
    };
    // clang-format on
    const uint16_t cell = cell_offset(10, 0);
    for (const Case& c : cases) {
        page(1).set_attr(cell, 0x01);
        if (c.note)
            show_note(program, c.value, page(1), cell);
        else
            show_decimal(program, c.value, page(1), cell);
        EXPECT_EQ(text_at(1, 10, 0, 3), c.shown) << int(c.value);
        EXPECT_EQ(page(1).attr(cell), 0x01);
    }
}

TEST_F(ScreenHelpersTest, ReadoutsTakeTheReadoutColourOnlyDuringADragOrEdit) {
    const uint16_t cell = cell_offset(11, 0);
    for (int i = 0; i < 3; ++i) page(2).set_attr(uint16_t(cell + 2 * i), 0x01);
    ps.readout_attr = 0x09;
    show_note(program, 60, page(2), cell);
    EXPECT_EQ(page(2).attr(cell), 0x01);
    s.value_drag_active = 1;
    show_note(program, 60, page(2), cell);
    // Only one flag is up per call, so either alone must be enough to bring in readout_attr.
    s.value_drag_active = 0;
    s.magenta_edit_active = 1;
    ps.readout_attr = 0x0D;
    // One row down, so the note's 0x09 cells survive for the loop below.
    show_decimal(program, 9, page(2), uint16_t(cell + 160));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page(2).attr(uint16_t(cell + 2 * i)), 0x09);
        EXPECT_EQ(page(2).attr(uint16_t(cell + 160 + 2 * i)), 0x0D);
    }
}

TEST_F(ScreenHelpersTest, DecimalWordIsModuloThousandInOrderDigitColour) {
    page(1).show_decimal_word(0, 1022);
    EXPECT_EQ(text_at(1, 0, 0, 3), "022");
    // Byte offset 4 is column 2, the last of the three digits.
    EXPECT_EQ(page(1).attr(4), 0x08);
}

TEST_F(ScreenHelpersTest, BitsAndCharacters) {
    const std::pair<uint16_t, int> lowest[] = {{1, 0}, {0x8000, 15}, {0x0C, 2}, {0xFFFF, 0}};
    for (auto [mask, bit] : lowest) EXPECT_EQ(lowest_set_bit(mask), bit) << mask;
    EXPECT_EQ(bit_mask(0), 1);
    EXPECT_EQ(bit_mask(15), 0x8000);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(lowest_set_bit(bit_mask(n)), n);
    EXPECT_EQ(to_upper('a'), 'A');
    EXPECT_EQ(to_upper('z'), 'Z');
    // '`' and '{' sit just outside 'a' to 'z', and 0xE1 is 'a' with the top bit set, so a range
    // one too wide or a 7-bit mask would change one of them.
    for (uint8_t ch : std::initializer_list<uint8_t>{uint8_t('A'), uint8_t('0'), uint8_t('{'), uint8_t('`'),
                                                     uint8_t(0xE1)})
        EXPECT_EQ(to_upper(ch), ch);
}

TEST_F(ScreenHelpersTest, ButtonsLightOnAllEightPagesWhateverTheHighestPage) {
    ConfigBlock(program.ds).set_last_page(3);
    const uint16_t cell = cell_offset(12, 0);
    for (uint8_t n = 0; n < 8; ++n)
        for (int i = 0; i < 4; ++i) page(n).set_attr(uint16_t(cell + 2 * i), 0x04);
    // Lighting sets bit 3, the intensity bit: 0x04 becomes 0x0C, and the base colour stays for the
    // unhighlight to return to.
    highlight_button(program, cell);
    for (uint8_t n = 0; n < 8; ++n) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(page(n).attr(uint16_t(cell + 2 * i)), 0x0C) << int(n);
        EXPECT_EQ(page(n).attr(uint16_t(cell + 6)), 0x04);  // only three cells
    }
    unhighlight_button(program, cell);
    for (uint8_t n = 0; n < 8; ++n) EXPECT_EQ(page(n).attr(cell), 0x04);
    EXPECT_EQ(mouse->event_mask(), 0x1F);  // the mouse is shown again afterwards
}

TEST_F(ScreenHelpersTest, FileNameUnhighlightTouchesEightCellsOfPageZero) {
    const uint16_t cell = cell_offset(19, 20);
    for (int i = 0; i < 9; ++i) {
        page(0).set_attr(uint16_t(cell + 2 * i), 0x0E);
        page(1).set_attr(uint16_t(cell + 2 * i), 0x0E);
    }
    unhighlight_file_name(program, cell);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(page(0).attr(uint16_t(cell + 2 * i)), 0x06);
    EXPECT_EQ(page(0).attr(uint16_t(cell + 16)), 0x0E);
    EXPECT_EQ(page(1).attr(cell), 0x0E);
}

TEST_F(ScreenHelpersTest, HaltLampFollowsTheHoldAndEndsTheCommandHold) {
    const WorkspaceGlobals g(program.ds);
    const uint16_t hlt = cell_offset(14, 0);
    for (uint8_t n = 0; n < 8; ++n) page(n).set_attr(hlt, 0x06);
    set_command_hold(program);
    EXPECT_EQ(g.hold() & kHoldCommand, kHoldCommand);
    // Both holds are now set, so finding kHoldHalt alone later shows that just the command bit was
    // dropped.
    g.set_hold(uint8_t(g.hold() | kHoldHalt));
    // Neither start value equals the expected 2 and 1, so both countdowns must be written on the
    // way.
    s.command_countdown = 0;
    s.measure_countdown = 9;
    show_halt_lamp(program);
    for (uint8_t n = 0; n < 8; ++n) EXPECT_EQ(page(n).attr(hlt), 0x0E);
    EXPECT_EQ(g.hold(), kHoldHalt);
    EXPECT_EQ(s.command_countdown, 2);
    EXPECT_EQ(s.measure_countdown, 1);
    g.set_hold(0);
    show_halt_lamp(program);
    for (uint8_t n = 0; n < 8; ++n) EXPECT_EQ(page(n).attr(hlt), 0x06);
}

}  // namespace
}  // namespace zun::test
