// The pass on a program with the module library and the screen, a stand-in mouse driver
// reporting the motion the test sets.
#include "ui/ui_pass.h"

#include "editor/editor_routines.h"
#include "screen/pending_state.h"
#include "shared/workspace_globals.h"
#include "support/editor_fixture.h"
#include "ui/main_loop_state.h"
#include "ui/ui_install.h"

namespace zun::test {
namespace {

// Runs single UI passes on an installed program and checks what each one leaves in the shared
// state, the main-loop state and the page attributes. A test writes the state fields an input
// event would have set, calls ui_pass directly or through click, and reads the fields back.
// Horizontal motion comes in through a substitute interrupt 33h handler. Fields persist between
// passes within a test, so several checks depend on what the pass before left behind.
class UiPass : public EditorTest {
protected:
    UiPass() : EditorTest(false) {
        install_ui(program);
        // Only function 0Bh, read motion counters, is answered, with the horizontal count in CX.
        // Reading clears the count, as a real driver does, so a motion set once is seen by one
        // read and the next pass finds none.
        mouse_handler = program.machine.register_handler("test mouse", [this](pc::Regs& regs) {
            if (regs.ax == 0x000B) regs.cx = uint16_t(motion), motion = 0;
        });
        program.machine.set_vector(0x33, mouse_handler);
    }
    // A new left press at a cell of the current page, then one pass.
    void click(int row, int col, uint8_t ui_state = 0) {
        s.ui_state = ui_state;
        s.cell_row = uint8_t(row);
        s.cell_column = uint8_t(col);
        // A row differing from last_row counts as motion, so the two are made equal and the pass
        // sees a press alone.
        program.part<MainLoopState>().last_row = uint8_t(row);
        // Bit 7 marks a press not yet taken and bit 0 the left button; once the pass has acted,
        // 0x01 remains.
        s.button_state = 0x81;
        ui_pass(program);
    }

    pc::FarPtr mouse_handler;
    int motion = 0;
    WorkspaceGlobals g{program.ds};
};

TEST_F(UiPass, ThePressIsTakenOnceAndTheLeftColumnActs) {
    s.current_page = 2;
    click(5, 1);
    EXPECT_EQ(s.current_page, 5);
    EXPECT_EQ(s.previous_page, 2);
    EXPECT_EQ(s.button_state, 0x01);
    program.timer.seconds_count = 7;
    s.measure_counter = 9;
    click(8, 0, kUiDeleteArmed);  // the counters ignore an armed command
    EXPECT_EQ(s.measure_counter, 0);
    EXPECT_EQ(s.measure_countdown, 1);
    EXPECT_EQ(program.timer.seconds_count, 0);
    EXPECT_EQ(program.timer.second_flag, 2);
    // Both counters are nonzero again, which tells the two rows apart: row 8 cleared both, row 9
    // clears the seconds and leaves the measure counter at 9.
    s.measure_counter = 9;
    program.timer.seconds_count = 7;
    click(9, 0);
    EXPECT_EQ(s.measure_counter, 9);
    EXPECT_EQ(program.timer.seconds_count, 0);
}

TEST_F(UiPass, NoNewPressChangesNothing) {
    s.current_page = 3;
    s.cell_row = 5;
    s.cell_column = 1;
    // Two buttons at once (0x83) and a press bit without a button (0x80) are ignored as well, and
    // bit 7 is not consumed.
    for (uint8_t state : std::initializer_list<uint8_t>{0x83, 0x80, 0x01, 0x00}) {
        s.button_state = state;
        ui_pass(program);
        EXPECT_EQ(s.button_state, state);
        EXPECT_EQ(s.current_page, 3) << int(state);
    }
}

TEST_F(UiPass, RightPressReturnsToThePreviousPageUnlessAValueIsEdited) {
    s.current_page = 5;
    select_page_hidden(program, 2);
    s.button_state = 0x82;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 5);
    // The first right press went from 2 back to 5 and made 2 the previous page, so a second press
    // returns there.
    s.button_state = 0x82;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 2);
    // The edit blocks the page change, yet the press is still consumed: 0x82 becomes 0x02.
    s.value_drag_active = 1;
    s.button_state = 0x82;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 2);
    EXPECT_EQ(s.button_state, 0x02);
}

TEST_F(UiPass, RepeatedEqualMotionIsStillMotionAndARowChangeIsMotionToo) {
    s.current_page = 1;
    for (int i = 0; i < 3; ++i) {
        motion = 8;  // the same count on every pass: still motion each time
        program.part<MainLoopState>().last_motion = 0;
        ui_pass(program);
        EXPECT_EQ(program.part<MainLoopState>().last_motion, 8);
    }
    ui_pass(program);  // no motion, same row: idle, the last motion stays
    EXPECT_EQ(program.part<MainLoopState>().last_motion, 8);
    s.cell_row = 4;
    s.cell_column = 9;
    ui_pass(program);
    EXPECT_EQ(program.part<MainLoopState>().last_motion, 0);
    EXPECT_EQ(program.part<MainLoopState>().last_row, 4);
    EXPECT_EQ(program.part<MainLoopState>().last_column, 9);
}

TEST_F(UiPass, PageRequestIsTakenAtTheFirstIdlePass) {
    s.current_page = 1;
    s.requested_page = 3;
    // Each pass removes one obstacle: motion holds the request back first, then the active edit,
    // and the third pass takes it and resets it to 0.
    motion = 5;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 1);
    s.magenta_edit_active = 1;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 1);
    s.magenta_edit_active = 0;
    ui_pass(program);
    EXPECT_EQ(s.current_page, 3);
    EXPECT_EQ(s.requested_page, 0);
}

TEST_F(UiPass, SaveShowsUnsavedChangesExceptForScratchWork) {
    const TextPage page0 = page(0);
    s.changed = 1;
    ui_pass(program);
    EXPECT_EQ(page0.attr(cell_offset(16, 29)), 0x03);
    EXPECT_EQ(page0.attr(cell_offset(16, 32)), 0x03);
    s.changed = 0;
    ui_pass(program);
    EXPECT_EQ(page0.attr(cell_offset(16, 30)), 0x01);
    program.ds.set_u8(globals::workspace_name, '_');
    s.changed = 1;
    ui_pass(program);
    EXPECT_EQ(page0.attr(cell_offset(16, 31)), 0x01);
    s.current_page = 1;  // only page 0 shows it
    s.changed = 0;
    ui_pass(program);
    EXPECT_EQ(s.changed_shown, 1);
}

TEST_F(UiPass, DomuteRedrawRequestRefreshesTheLampsOnce) {
    s.current_page = 1;
    // Bit 0 is the request and the rest selects the set, so the pass turns 3 into 2.
    g.set_u16(globals::mute_set, 3);  // set B, with the request to redraw
    ui_pass(program);
    EXPECT_EQ(g.mute_set(), 2);
    for (uint8_t n : std::initializer_list<uint8_t>{0, 1, 7}) {
        EXPECT_TRUE(page(n).attr(cell_offset(16, 2)) & 0x08) << "B lit on page " << int(n);
        EXPECT_FALSE(page(n).attr(cell_offset(16, 1)) & 0x08) << "A dark on page " << int(n);
    }
    page(1).set_attr(cell_offset(16, 2), 0x07);
    ui_pass(program);  // no request: the lamps are left as they are
    EXPECT_EQ(page(1).attr(cell_offset(16, 2)), 0x07);
}

}  // namespace
}  // namespace zun::test
