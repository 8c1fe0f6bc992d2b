/*
 * Checks the mouse pointer of a text screen: finding the driver, turning button events into single
 * presses, and showing the cursor by recolouring one cell whose old content is saved and put back.
 * Mouse moves from the fixture update the button state and the cursor cell, and the tests read
 * both directly. Code that writes to the page has to hide the pointer first and show it
 * afterwards, and to ask for a fresh read if it wrote to the cell under the cursor. Slowing the
 * mouse and pinning the pointer are checked by the motion the driver counts.
 */
#include "screen/pointer.h"

#include "shared/button_look.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

class PointerTest : public EditorTest {
protected:
    PointerTest() {
        pointer_init(program);
        show_page(program, 1);
        // Bit 7 set with no button down means that a release has been seen, so the first press in
        // a test counts as new.
        s.button_state = kButtonNewPress;
        pointer_show(program);
    }
    uint8_t attr(int row, int column) { return page(1).attr(cell_offset(row, column)); }
    // What a main-loop pass reads; a release waits for it after its press.
    uint8_t look() { return look_at_buttons(program); }
    // Mouse function 0Bh returns the horizontal motion since the last such call and resets it.
    // Tests also call it just to discard earlier motion.
    uint16_t motion_x() {
        pc::Regs r;
        r.ax = 0x0B;
        program.machine.int86(0x33, r);
        return r.cx;
    }
};

class NoMouseTest : public EditorTest {
protected:
    NoMouseTest() : EditorTest(false) {}
};

TEST_F(NoMouseTest, InitFindsNoDriverBehindTheDefaultIret) {
    EXPECT_FALSE(pointer_init(program));
    EXPECT_FALSE(video.cursor_hidden());
    // A vector at offset 0 counts as none too.
    program.machine.set_vector(0x33, program.machine.register_handler("not_a_driver", [](pc::Regs&) {}));
    // The segment is not 0, so a check for an entirely zero vector would take this for a driver.
    program.machine.set_vector(0x33, pc::FarPtr{0, 0xF100});
    EXPECT_FALSE(pointer_init(program));
}

TEST_F(PointerTest, InitKeepsTheSensitivityAndHidesTheHardwareCursor) {
    EXPECT_TRUE(video.cursor_hidden());
    EXPECT_EQ(video.cursor_shape(), 0x2000);
    EXPECT_EQ(ps.saved_sensitivity, (std::array<uint16_t, 3>{50, 50, 50}));
}

TEST_F(PointerTest, HoldingTheLeftButtonGivesOnePress) {
    mouse_at(10, 5, 1);
    EXPECT_EQ(look(), 0x81);
    // Taking the press clears bit 7 and leaves the held button in bit 0. Later motion with the
    // button down then reports 0x01 and no second press.
    s.button_state &= 0x7F;  // the main loop takes it
    mouse_at(11, 5, 1);
    mouse_at(12, 5, 1);
    EXPECT_EQ(s.button_state, 0x01);
    mouse_at(12, 5, 0);
    EXPECT_EQ(s.button_state, 0x80);
    mouse_at(13, 5, 0);
    EXPECT_EQ(s.button_state, 0x80);  // stays until the next press is taken
}

TEST_F(PointerTest, BothButtonsAndADiscardedPress) {
    mouse_at(10, 5, 1);
    mouse_at(10, 5, 3);
    EXPECT_EQ(look(), 0x83);  // neither a left nor a right press
    mouse_at(10, 5, 0);
    // Throws away the release flag along with the rest, so the right press that follows arrives as
    // 0x02, without bit 7.
    s.button_state = 0;
    mouse_at(10, 5, 2);
    EXPECT_EQ(look(), 0x02);  // no release seen since the last press was taken

    // Code stores 80h while the left button is held: the next event, a motion, is a new press.
    mouse_at(10, 5, 0);
    mouse_at(10, 5, 1);
    look();
    s.button_state = kButtonNewPress;
    mouse_at(11, 5, 1);
    EXPECT_EQ(s.button_state, 0x81);
}

TEST_F(PointerTest, SoftCursorRecoloursTheCellAndPutsItBack) {
    page(1).set_cell(cell_offset(5, 10), 'A', 0x03);
    page(1).set_cell(cell_offset(5, 11), 'B', 0x01);
    mouse_at(10, 5);
    EXPECT_EQ(s.cell_column, 10);
    EXPECT_EQ(s.cell_row, 5);
    EXPECT_EQ(ps.cursor_cell, cell_offset(5, 10));
    EXPECT_EQ(page(1).ch(cell_offset(5, 10)), 'A');
    EXPECT_EQ(attr(5, 10), 0x17);  // the release bit does not colour the cursor
    s.button_state = 0;
    mouse_at(10, 5, 1);
    // The plain cursor colour is 0x17. A held left button adds 0x20 to it and a held right button
    // 0x40, giving 0x37 and 0x57.
    EXPECT_EQ(attr(5, 10), 0x37);
    look();
    mouse_at(11, 5, 1);
    EXPECT_EQ(attr(5, 10), 0x03);
    EXPECT_EQ(attr(5, 11), 0x37);
    mouse_at(11, 5, 0);
    s.button_state = 0;
    mouse_at(11, 5, 2);
    EXPECT_EQ(attr(5, 11), 0x57);

    pointer_hide(program);
    EXPECT_EQ(attr(5, 11), 0x01);
    // Hiding also stops the driver's events, so the move below changes neither the cell nor
    // cursor_cell.
    EXPECT_EQ(mouse->event_mask(), 0);
    mouse_at(30, 5, 0);  // no events while hidden
    EXPECT_EQ(ps.cursor_cell, cell_offset(5, 11));
    pointer_hide(program);  // harmless twice
    EXPECT_EQ(attr(5, 11), 0x01);
}

TEST_F(PointerTest, RereadTakesTheCellAfreshAfterAWrite) {
    mouse_at(20, 7);
    s.button_state = 0;
    pointer_hide(program);
    page(1).set_cell(cell_offset(7, 20), 'Z', 0x05);
    // Tells the next show that the saved word is out of date. Show reads the cell again and clears
    // the request, so it has to be set for each write.
    ps.reread_cell = 1;
    pointer_show(program);
    EXPECT_EQ(page(1).ch(cell_offset(7, 20)), 'Z');
    EXPECT_EQ(attr(7, 20), 0x17);
    EXPECT_EQ(ps.reread_cell, 0);
    mouse_at(21, 7);
    EXPECT_EQ(attr(7, 20), 0x05);

    // Without the re-read the old word comes back: hence the calling rule.
    pointer_hide(program);
    page(1).set_cell(cell_offset(7, 21), 'Q', 0x02);
    pointer_show(program);
    pointer_hide(program);
    // The pointer came back to the same cell of the same page, so show kept the word saved before
    // the write, and hide put that over the 'Q'.
    EXPECT_NE(page(1).ch(cell_offset(7, 21)), 'Q');
}

TEST_F(PointerTest, APageChangeBetweenHideAndShowTakesTheNewPagesCell) {
    page(1).set_cell(cell_offset(12, 40), 'P', 0x03);
    page(2).set_cell(cell_offset(12, 40), 'W', 0x02);
    mouse_at(40, 12);
    s.button_state = 0;
    pointer_hide(program);
    // No re-read is requested here: the page change alone must make show save page 2's cell.
    // Otherwise moving away would write page 1's 'P' onto page 2.
    show_page(program, 2);
    pointer_show(program);
    EXPECT_EQ(page(2).ch(cell_offset(12, 40)), 'W');
    mouse_at(41, 12);
    EXPECT_EQ(page(2).ch(cell_offset(12, 40)), 'W');
    EXPECT_EQ(page(2).attr(cell_offset(12, 40)), 0x02);
    EXPECT_EQ(page(1).attr(cell_offset(12, 40)), 0x03);
}

TEST_F(PointerTest, KeepCellLeavesTheOldCellAlone) {
    mouse_at(5, 3);
    // Makes the next move skip putting the saved word back, which would otherwise overwrite the
    // 'N' drawn over the cursor.
    ps.keep_cell = 1;
    page(1).set_cell(cell_offset(3, 5), 'N', 0x06);  // a note box drawn over the cursor
    mouse_at(6, 3);
    EXPECT_EQ(page(1).ch(cell_offset(3, 5)), 'N');
    EXPECT_EQ(attr(3, 5), 0x06);
}

TEST_F(PointerTest, SlowDownAndRestore) {
    mouse_at(40, 10);
    pointer_slow_down(program);
    pc::Regs r;
    r.ax = 0x1B;
    program.machine.int86(0x33, r);
    // The horizontal speed drops to a quarter, 50 / 4 = 12 in whole numbers, and the other two
    // settings to half.
    EXPECT_EQ(r.bx, 12);
    EXPECT_EQ(r.cx, 25);
    EXPECT_EQ(r.dx, 25);
    // The position is saved in mouse units, eight to a cell: 40 * 8 = 320 and 10 * 8 = 80.
    EXPECT_EQ(ps.saved_mouse_x, 320);
    EXPECT_EQ(ps.saved_mouse_y, 80);
    motion_x();
    mouse_at(50, 10);
    // Ten columns are 80 units, scaled by 12 / 50 to 19 in whole numbers.
    EXPECT_EQ(motion_x(), 80 * 12 / 50);
    pointer_restore_speed(program);
    EXPECT_EQ(mouse->x(), 320);
    EXPECT_EQ(mouse->y(), 80);
    mouse_at(60, 10);
    // The hand moved from column 50 to 60, again 80 units, and at the restored speed they count in
    // full.
    EXPECT_EQ(motion_x(), 80);
}

TEST_F(PointerTest, PinnedPointerDrawsNoCursorWhileMotionCounts) {
    page(1).set_cell(cell_offset(8, 30), '4', 0x01);
    mouse_at(30, 8);
    s.button_state = 0;
    pointer_hide(program);
    // Pinning is done while the pointer is hidden, so the show that follows leaves the cell's own
    // colour alone.
    pin_pointer(program);
    pointer_show(program);
    EXPECT_EQ(attr(8, 30), 0x01);
    motion_x();
    mouse_at(35, 12, 1);
    mouse_at(38, 12, 1);
    EXPECT_EQ(s.cell_column, 30);
    EXPECT_EQ(s.cell_row, 8);
    EXPECT_EQ(attr(8, 30), 0x01);
    // From column 30 to 38 is 8 * 8 = 64 units: the driver goes on counting although the cell
    // stays put.
    EXPECT_EQ(motion_x(), 64);

    look();
    // The button is released before unpinning, so the cursor colour expected below is the plain
    // 0x17.
    mouse_at(38, 12, 0);
    unpin_pointer(program);
    EXPECT_EQ(ps.soft_cursor_attr, 0x17);
    mouse_at(60, 20);
    EXPECT_EQ(s.cell_column, 60);
    EXPECT_EQ(s.cell_row, 20);
}

}  // namespace
}  // namespace zun::test
