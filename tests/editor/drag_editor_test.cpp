// The DragEditor on the rhythm panel's numbers, driven by mouse events and main-loop passes.
#include "editor/drag_editor.h"
#include "engine/cycle_scheduler.h"
#include "panel_fixture.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "ui/main_loop_state.h"

namespace zun::test {
namespace {

using namespace globals;

// Runs the drag editor through its whole life on the tempo field of the rhythm panel. A click on
// the field starts it and pins the pointer there; from then on mouse motion changes the byte
// instead of moving the pointer. A second click or the escape command ends it and gives the
// pointer back. The value lives in the rhythm globals during the drag, and the calculation cycle
// copies it to the autoprogrammer settings only after the end. Page changes are held back in the
// meantime.
constexpr uint8_t kTempoRow = 9;
constexpr uint8_t kTempoColumn = 4;
constexpr uint8_t kApTempoRow = 0x30;

class DragEditorTest : public PanelTest {
protected:
    uint8_t tempo() { return g.rhythm(rc_tempo, 1); }
    // The row goes in the high byte and the page index in the low byte: index 0 gives 0x3100,
    // index 2 gives 0x3102.
    uint16_t ap_tempo_cell() { return uint16_t((kApTempoRow + 1) * 256 + g.ap_index()); }
    void start_on_tempo(uint8_t value) {
        g.set_rhythm(rc_tempo, 1, value);
        click(kTempoColumn + 1, kTempoRow);
        ASSERT_EQ(s.ui_state, kUiDragEditor);
    }
    // Mouse interrupt 33h, function 1Bh, returns the horizontal sensitivity in BX.
    uint16_t sensitivity() {
        pc::Regs r;
        r.ax = 0x1B;
        program.machine.int86(0x33, r);
        return r.bx;
    }
};

TEST_F(DragEditorTest, StartLightsTheFieldAndPinsAndSlowsThePointer) {
    const uint16_t speed = sensitivity();
    start_on_tempo(0x40);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::drag_editor_end);
    EXPECT_EQ(s.drag_editor_active, 1);
    EXPECT_TRUE(lit(1, kTempoRow, kTempoColumn));
    EXPECT_TRUE(lit(1, kTempoRow, kTempoColumn + 1));
    EXPECT_FALSE(lit(1, kTempoRow, kTempoColumn + 2));
    EXPECT_EQ(ps.soft_cursor_attr, 0);
    EXPECT_LT(sensitivity(), speed);
    // The pointer is sent to column 60 but stays on the right digit of the field, at x 40 and y
    // 72.
    mouse_at(60, 20);
    EXPECT_EQ(mouse->x(), (kTempoColumn + 1) * 8);
    EXPECT_EQ(mouse->y(), kTempoRow * 8);
}

TEST_F(DragEditorTest, MotionChangesTheValueWithinAByte) {
    struct Case {
        uint8_t from;
        int16_t motion;
        uint8_t to;
        const char* decimal;
    };
    // 0xF0 + 40 would be 280 and stops at 255, and 0x10 - 40 would be -24 and stops at 0. The +15
    // and -16 cases land exactly on the limits without being cut.
    const Case cases[] = {
        {0xF0, +40, 0xFF, "255"}, {0x10, -40, 0x00, "000"}, {0xF0, +15, 0xFF, "255"},
        {0x10, -16, 0x00, "000"}, {0x80, +1, 0x81, "129"},  {0x3C, -0x3B, 0x01, "001"},
    };
    start_on_tempo(0);
    const uint8_t readout_attr = page(1).attr(cell_offset(10, 0));
    for (const Case& c : cases) {
        // The value is replaced behind the editor's back, so each update has to work from the
        // current byte and not from one remembered at the start.
        g.set_rhythm(rc_tempo, 1, c.from);
        drag_editor_update(program, c.motion);
        EXPECT_EQ(tempo(), c.to) << int(c.from) << " " << c.motion;
        const auto digits = hex_pair(c.to);
        EXPECT_EQ(text_at(1, kTempoRow, kTempoColumn, 2), std::string(digits.begin(), digits.end()));
        EXPECT_EQ(text_at(1, 10, 0, 3), c.decimal);
    }
    // The last case left the tempo at 1, which the second readout row shows as a note.
    EXPECT_EQ(text_at(1, 11, 0, 3), "#C0");        // note 1
    EXPECT_TRUE(lit(1, kTempoRow, kTempoColumn));  // characters only
    EXPECT_EQ(page(1).attr(cell_offset(10, 0)), readout_attr);
}

TEST_F(DragEditorTest, MouseMotionReachesTheValueThroughTheMainLoop) {
    start_on_tempo(0x40);
    mouse_at(kTempoColumn + 12, kTempoRow);
    pass();
    ASSERT_GT(program.part<MainLoopState>().last_motion, 0);
    // The slowed pointer makes the motion count hard to predict, so the test checks its sign and
    // compares the value with the count the main loop recorded.
    EXPECT_EQ(tempo(), 0x40 + program.part<MainLoopState>().last_motion);
    const uint8_t reached = tempo();
    mouse_at(kTempoColumn - 3, kTempoRow);
    pass();
    ASSERT_LT(program.part<MainLoopState>().last_motion, 0);
    EXPECT_EQ(tempo(), reached + program.part<MainLoopState>().last_motion);
}

TEST_F(DragEditorTest, SecondClickEndsItAndTheCycleStoresTheValue) {
    const uint16_t speed = sensitivity();
    // The stored 0x22 differs from the dragged value, so a reload during the drag would show up in
    // the tempo.
    program.ap_settings.set_u8(ap_tempo_cell(), 0x22);
    start_on_tempo(0x40);
    s.rhythm_changed = 0;
    drag_editor_update(program, 5);
    run_cycle(program);  // not reloaded from the settings while the drag runs
    EXPECT_EQ(tempo(), 0x45);
    EXPECT_EQ(program.ap_settings.u8(ap_tempo_cell()), 0x22);

    click(40, 20);  // pinned: lands on the field
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(s.drag_editor_active, 0);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
    EXPECT_FALSE(lit(1, kTempoRow, kTempoColumn));
    EXPECT_FALSE(lit(1, kTempoRow, kTempoColumn + 1));
    for (int row : {10, 11})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(page(1).attr(cell_offset(row, c)), 0x01) << row << ":" << c;
    EXPECT_EQ(sensitivity(), speed);
    EXPECT_EQ(ps.soft_cursor_attr, kSoftCursorAttr);
    mouse_at(60, 20);
    EXPECT_EQ(mouse->x(), 480);

    // The pending change flag makes the next cycle store 0x45 instead of loading the old 0x22 over
    // it.
    EXPECT_EQ(s.rhythm_changed, 0x02);
    run_cycle(program);
    EXPECT_EQ(program.ap_settings.u8(ap_tempo_cell()), 0x45);
    EXPECT_EQ(tempo(), 0x45);
}

TEST_F(DragEditorTest, EscapeFromElsewhereEndsItLikeTheClick) {
    start_on_tempo(0x40);
    escape_command(program);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(s.drag_editor_active, 0);
    EXPECT_FALSE(lit(1, kTempoRow, kTempoColumn));
    mouse_at(60, 20);
    EXPECT_EQ(mouse->x(), 480);
}

TEST_F(DragEditorTest, NoPageChangeWhileItRuns) {
    start_on_tempo(0x40);
    click(40, 20, 2);  // right click
    EXPECT_EQ(s.current_page, 1);
    // The request stays pending through both passes and is carried out once the click has ended
    // the drag.
    s.requested_page = 3;  // alpha's request waits
    pass();
    pass();
    EXPECT_EQ(s.current_page, 1);
    EXPECT_EQ(s.ui_state, kUiDragEditor);

    click(40, 20);
    pass();
    EXPECT_EQ(s.current_page, 3);
}

}  // namespace
}  // namespace zun::test
