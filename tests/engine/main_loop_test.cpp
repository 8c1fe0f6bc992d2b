/*
 * Runs single main loop passes and whole start-ups against routines that only record their names,
 * then compares the recorded calls and the program state. A pass takes its input from the button
 * state, the cell position and the mouse motion, and the tests set these directly instead of
 * moving a real pointer. The start-up tests build on the same recording routines and turn the
 * exception that ends the program into an exit code they can compare.
 */
#include "engine/main_loop.h"
#include "engine/engine_fixture.h"
#include "engine/start_up.h"
#include "shared/config_block.h"
#include "shared/program_exit.h"
#include "shared/screen_text.h"

namespace zun::test {
namespace {

// Every routine records its name; select_page keeps the page state as the screen code does.
class MainLoop : public EngineTest {
protected:
    void SetUp() override {
        Routines& r = program.routines;
        // Builds a routine that appends its own name to calls. The name is captured by value, so
        // it outlives the loop below that hands it over.
        auto rec = [this](const char* name) { return [this, name](Program&) { calls.push_back(name); }; };
        // Unlike the plain recorders this one changes state, because a right press goes to
        // previous_page and would have nowhere to return to otherwise.
        r.select_page = [this](Program& p, uint8_t page) {
            calls.push_back("select_page " + std::to_string(page));
            p.state.previous_page = p.state.current_page;
            p.state.current_page = page;
        };
        // Pairs the address of a routine slot with the name it records, so a routine is added to
        // the recording by adding a line here.
        for (auto [slot, name] : std::initializer_list<std::pair<Routines::Action*, const char*>>{
                 {&r.escape_command, "escape_command"},
                 {&r.arm_delete, "arm_delete"},
                 {&r.sab_button, "sab_button"},
                 {&r.hlt_button, "hlt_button"},
                 {&r.ano_button, "ano_button"},
                 {&r.mute_switch_click, "mute_switch_click"},
                 {&r.refresh_sab_lamps, "refresh_sab_lamps"},
                 {&r.rhythm_panel_click, "rhythm_panel_click"},
                 {&r.ap_bar_click, "ap_bar_click"},
                 {&r.editor_click, "editor_click"},
                 {&r.input_drag_update, "input_drag_update"},
                 {&r.magenta_drag_update, "magenta_drag_update"},
                 {&r.drag_editor_update, "drag_editor_update"},
                 {&r.command_row_click, "command_row_click"},
                 {&r.file_list_click, "file_list_click"}})
            *slot = rec(name);
        // Stands in for the mouse driver on interrupt 33h. Function 0Bh reads the motion counters,
        // and as with a real driver the read clears the count, so one value of motion is delivered
        // to one pass only.
        mouse = program.machine.register_handler("test mouse", [this](pc::Regs& regs) {
            if (regs.ax == 0x000B) regs.cx = uint16_t(motion), motion = 0;
        });
        program.machine.set_vector(0x33, mouse);
    }
    // A new left press at a cell, then one pass; returns what it called.
    std::vector<std::string> click(int page, int row, int col, uint8_t ui_state = 0) {
        program.state.current_page = uint8_t(page);
        program.state.ui_state = ui_state;
        program.state.cell_row = uint8_t(row);
        program.state.cell_column = uint8_t(col);
        // The last row is set to the pressed row so that the pass does not take the new position
        // for a row change, which counts as motion.
        program.main_loop.last_row = uint8_t(row);
        // Bit 80h marks a press not yet taken and bit 01h is the left button.
        program.state.button_state = 0x81;
        calls.clear();
        main_loop_pass(program);
        return calls;
    }

    std::vector<std::string> calls;
    pc::FarPtr mouse;
    int motion = 0;
};

using Calls = std::vector<std::string>;

TEST_F(MainLoop, LeftPressesAreRoutedByZone) {
    struct Case {
        int page, row, col;
        Calls expected;
    };
    // The cells sit on the edges of the zones. On page 2 the bar covers columns 13 to 37 of row 0,
    // so 12 and 38 fall to the editor, and the panel's far corner at row 9, column 11 is tested
    // against row 10. An empty list means the press is used up without calling a routine.
    const Case cases[] = {
        {0, 16, 30, {"command_row_click"}},
        {0, 18, 10, {"file_list_click"}},
        {0, 21, 78, {"file_list_click"}},
        {0, 22, 10, {}},
        {0, 24, 40, {}},
        {0, 17, 10, {"editor_click"}},
        {0, 3, 5, {"editor_click"}},
        {2, 0, 13, {"ap_bar_click"}},
        {2, 0, 37, {"ap_bar_click"}},
        {2, 0, 12, {"editor_click"}},
        {2, 0, 38, {"editor_click"}},
        {2, 9, 11, {"rhythm_panel_click"}},
        {2, 0, 3, {"rhythm_panel_click"}},
        {2, 10, 5, {"editor_click"}},
        {2, 13, 1, {"escape_command"}},
        {2, 16, 0, {"sab_button"}},
        {2, 12, 2, {"arm_delete"}},
        {2, 14, 2, {"hlt_button"}},
        {2, 15, 0, {"ano_button"}},
        {2, 20, 0, {"mute_switch_click"}},
        {2, 10, 0, {}},
        {2, 5, 1, {"select_page 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " row " << c.row << " col " << c.col);
        EXPECT_EQ(click(c.page, c.row, c.col), c.expected);
        // Bit 80h is cleared even where no zone wants the press, so a held button cannot trigger
        // it again on the next pass.
        EXPECT_EQ(program.state.button_state, 0x01);  // the press is taken once
    }
}

TEST_F(MainLoop, AnArmedCommandBlocksOnlySomeLeftColumnCells) {
    // With ui_state 4, rows 12, 14, 15 and 17 are refused, while rows 13 and 16 and the page cells
    // still act.
    EXPECT_EQ(click(1, 12, 0, 4), Calls{});
    EXPECT_EQ(click(1, 14, 0, 4), Calls{});
    EXPECT_EQ(click(1, 15, 0, 4), Calls{});
    EXPECT_EQ(click(1, 17, 0, 4), Calls{});
    EXPECT_EQ(click(1, 13, 0, 4), Calls{"escape_command"});
    EXPECT_EQ(click(1, 16, 0, 4), Calls{"sab_button"});
    EXPECT_EQ(click(1, 3, 0, 4), Calls{"select_page 3"});
    // Nonzero starting values, so that the zeros below show that the click on row 8 cleared them.
    // That click calls no recorded routine and is visible in the state alone.
    program.timer.seconds_count = 7;
    program.state.measure_counter = 9;
    EXPECT_EQ(click(1, 8, 0, 4), Calls{});
    EXPECT_EQ(program.state.measure_counter, 0);
    EXPECT_EQ(program.state.measure_countdown, 1);
    EXPECT_EQ(program.timer.seconds_count, 0);
    EXPECT_EQ(program.timer.second_flag, 2);
}

TEST_F(MainLoop, NoNewPressRoutesNothing) {
    // Both buttons at once, a new-press bit without a button, a held left button and nothing at
    // all. The state must also come through unchanged, since no press was taken.
    for (uint8_t state : std::initializer_list<uint8_t>{0x83, 0x80, 0x01, 0x00}) {
        program.state.button_state = state;
        calls.clear();
        main_loop_pass(program);
        EXPECT_EQ(calls, Calls{}) << int(state);
        EXPECT_EQ(program.state.button_state, state);
    }
}

TEST_F(MainLoop, RightPressReturnsToThePreviousPageUnlessAValueIsEdited) {
    program.state.current_page = 5;
    // Going through the routine instead of setting the field makes page 5 the previous page of
    // page 2.
    program.routines.select_page(program, 2);
    program.state.button_state = 0x82;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 5);
    // The first return made page 2 the previous one, so a second right press goes back to it and
    // the two pages alternate.
    program.state.button_state = 0x82;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 2);
    program.state.value_drag_active = 1;
    program.state.button_state = 0x82;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 2);
    // The press is refused but still taken: 82h becomes 02h, so it cannot take effect later when
    // the edit ends.
    EXPECT_EQ(program.state.button_state, 0x02);
}

TEST_F(MainLoop, MotionDrivesTheActiveDragAndRepeatedEqualMotionIsNotLost) {
    program.state.ui_state = 0x07;
    for (int i = 0; i < 3; ++i) {
        // The driver reports movement since the last read, so a repeated 8 is new movement and
        // must not be compared with the previous count.
        motion = 8;  // the same count on every pass: still motion each time
        calls.clear();
        main_loop_pass(program);
        EXPECT_EQ(calls, Calls{"input_drag_update"});
    }
    calls.clear();
    main_loop_pass(program);  // no motion, same row: idle
    EXPECT_EQ(calls, Calls{});
    program.state.cell_row = 4;  // a row change alone is motion
    program.state.ui_state = 0x0B;
    main_loop_pass(program);
    EXPECT_EQ(calls, Calls{"drag_editor_update"});
    // The pass stores the row it has handled, otherwise the same row change would count as motion
    // again on the next pass.
    EXPECT_EQ(program.main_loop.last_row, 4);
}

TEST_F(MainLoop, PageRequestIsTakenAtTheFirstIdlePass) {
    program.state.requested_page = 3;
    // Motion makes the first pass a busy one. The driver then clears the count, so the second pass
    // has no motion and only the active edit holds the request back.
    motion = 5;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 0);
    program.state.magenta_edit_active = 1;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 0);
    program.state.magenta_edit_active = 0;
    main_loop_pass(program);
    EXPECT_EQ(program.state.current_page, 3);
    // The request is cleared when taken, or the page would be selected again on the next idle
    // pass.
    EXPECT_EQ(program.state.requested_page, 0);
}

TEST_F(MainLoop, SaveShowsUnsavedChangesExceptForScratchWork) {
    TextPage page0(program.machine.memory(), page_segment(0));
    program.state.changed = 1;
    main_loop_pass(program);
    // The four cells at columns 29 to 32 of row 16 carry the mark. Attribute 03h shows unsaved
    // changes and 01h is the normal look.
    EXPECT_EQ(page0.attr(cell_offset(16, 29)), 0x03);
    EXPECT_EQ(page0.attr(cell_offset(16, 32)), 0x03);
    program.state.changed = 0;
    main_loop_pass(program);
    EXPECT_EQ(page0.attr(cell_offset(16, 30)), 0x01);
    // Only the first character is replaced. A leading underscore keeps the normal attribute
    // although changed is set.
    program.ds.set_u8(globals::workspace_name, '_');
    program.state.changed = 1;
    main_loop_pass(program);
    EXPECT_EQ(page0.attr(cell_offset(16, 31)), 0x01);
}

TEST_F(MainLoop, DomuteRedrawRequestRefreshesTheLamps) {
    g.set_u16(globals::mute_set, 3);
    main_loop_pass(program);
    EXPECT_EQ(calls, Calls{"refresh_sab_lamps"});
    // Only bit 1 is the redraw request. It is cleared once served, and bit 2 has to survive.
    EXPECT_EQ(g.mute_set(), 2);
}

class StartUp : public MainLoop {
protected:
    void SetUp() override {
        // The base set-up comes first because it fills the recorders and the mouse vector that the
        // start-up routines below are added to.
        MainLoop::SetUp();
        program.routines.pointer_init = [this](Program&) { return mouse_present; };
        program.routines.show_error_wait_key = [this](Program&, std::string_view m) {
            messages.emplace_back(m);
        };
        program.routines.load_named_workspace = [this](Program&, std::string_view tail) {
            return !tail.empty() && loads;
        };
    }
    // Returns -1 when start_up comes back normally and the exit code when it ends the program by
    // throwing ProgramExit.
    int start(std::string_view tail = "") {
        try {
            start_up(program, tail);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
    bool mouse_present = true;
    bool loads = true;
    std::vector<std::string> messages;
};

TEST_F(StartUp, WithoutAWorkSpacePageZeroIsShownAndRightLeadsToPageOne) {
    EXPECT_EQ(start(), -1);
    EXPECT_EQ(program.state.current_page, 0);
    // Page 1 was not the page shown before. Start-up sets it so that the first right press has a
    // useful target.
    EXPECT_EQ(program.state.previous_page, 1);
    EXPECT_EQ(program.state.button_state, 0x80);
    EXPECT_EQ(program.timer.timer_installed, 1);
    EXPECT_TRUE(messages.empty());
    // Pages 0 to 7 were prepared, then page 0 taken for the palette.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "select_page 7"), 1);
}

TEST_F(StartUp, ALoadedWorkSpaceShowsPageOneAndRightLeadsToPageZero) {
    EXPECT_EQ(start("SONG"), -1);
    EXPECT_EQ(program.state.current_page, 1);
    EXPECT_EQ(program.state.previous_page, 0);
}

TEST_F(StartUp, CgaSettingPreparesPagesZeroToThree) {
    // The last page from the configuration bounds the preparation, so page 3 is selected and page
    // 4 is not.
    ConfigBlock(program.ds).set_u16(cfg_last_page, 3);
    start();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "select_page 3"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "select_page 4"), 0);
}

TEST_F(StartUp, MidiIsOpenedOnlyWithOutputPortsAndAFailureExits) {
    struct Opening final : MidiLayer {
        uint16_t result = 0;
        int opens = 0, closes = 0;
        // The comma counts the call and then returns the result the test has chosen.
        uint16_t midi_open() override { return ++opens, result; }
        void midi_close() override { ++closes; }
        void midi_queue_byte(uint8_t) override {}
        void midi_queue_all(uint8_t) override {}
        void midi_pump() override {}
        void midi_flush() override {}
        void midi_send_now(uint8_t) override {}
        uint8_t midi_busy() override { return 0; }
        void midi_all_notes_off() override {}
        bool midi_output_pending() const override { return false; }
        uint8_t port_select_bits() const override { return 0x10; }
    };
    auto layer = std::make_unique<Opening>();
    Opening& m = *layer;
    // This replaces the fixture's recording layer, so its midi pointer must not be used from here
    // on. The program owns the new layer and m stays valid while it does.
    program.midi_layer = std::move(layer);
    EXPECT_EQ(start(), -1);
    EXPECT_EQ(m.opens, 0);  // no output ports configured

    ConfigBlock(program.ds).set_u8(cfg_output_ports, 1);
    // An open result of FFFFh is the failure that makes start-up exit.
    m.result = 0xFFFF;
    // The first start installed the timer. Removing it here makes the later check meaningful,
    // since only the second start could have installed it again.
    timer_remove(program);
    EXPECT_EQ(start(), kExitNoMidiDriver);
    EXPECT_EQ(m.opens, 1);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kMidiDriverNotFound)});
    EXPECT_EQ(program.timer.timer_installed, 0);  // it failed before the timer
    // The layer is closed on the way out even though its open failed.
    EXPECT_EQ(m.closes, 1);
}

TEST_F(StartUp, NoMouseDriverShowsItsMessageAndExitsWithTheTimerRemoved) {
    mouse_present = false;
    // Read before start-up, so it can be compared with the vector left after the exit.
    const pc::FarPtr bios_timer = program.machine.vector(8);
    EXPECT_EQ(start(), kExitNoMouseDriver);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kMouseDriverNotFound)});
    EXPECT_EQ(program.timer.timer_installed, 0);
    EXPECT_EQ(program.machine.vector(8), bios_timer);
    EXPECT_EQ(calls.back(), "select_page 0");
}

TEST_F(StartUp, ExitRestoresTheTimerAndEndsWithCodeZero) {
    start();
    try {
        exit_program(program);
        // Reached only if exit_program returns, which it must not do: it ends by throwing.
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(program.timer.timer_installed, 0);
    EXPECT_EQ(program.state.current_page, 0);
}

}  // namespace
}  // namespace zun::test
