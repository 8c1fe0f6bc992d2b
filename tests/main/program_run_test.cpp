// The main program with every part in place, on a test PC: start-up, a page button clicked
// through the mouse driver, and the way out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/start_up.h"
#include "main/main_loop.h"
#include "main/program_setup.h"
#include "main/program_start.h"
#include "midi_mpu/mpu_midi_layer.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "pc/mouse_driver.h"
#include "screen/pending_command.h"
#include "shared/program.h"
#include "shared/program_exit.h"
#include "shared/screen_text.h"
#include "support/recording_midi.h"

namespace zun {
namespace {

class ProgramRun : public ::testing::Test {
protected:
    ProgramRun() : program(clock), video(program.machine), keyboard(program.machine) {
        set_up_program(program);
        auto layer = std::make_unique<test::RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        dos = pc::install_dos_services(program.machine, pc::DosHost{});
    }
    void with_mouse() { mouse = std::make_unique<pc::MouseDriver>(program.machine); }
    int start(std::string_view tail = "") {
        try {
            start_program(program, tail);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
    // Some passes of the main loop, letting time run.
    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance_ns(1'000'000);
            program.machine.poll();
            main_loop_pass(program);
        }
    }
    std::string text(int page, int row, int col, int n) {
        TextPage t(program.machine.memory(), page_segment(uint8_t(page)));
        std::string s;
        for (int i = 0; i < n; ++i) s += char(t.ch(cell_offset(row, col + i)));
        return s;
    }

    pc::FakeClock clock;
    Program program;
    pc::BiosVideo video;
    pc::BiosKeyboard keyboard;
    std::unique_ptr<pc::MouseDriver> mouse;
    std::unique_ptr<pc::DosServices> dos;
    test::RecordingMidi* midi = nullptr;
};

TEST_F(ProgramRun, StartsOnPageZeroAndAPageButtonShowsItsPage) {
    with_mouse();
    ASSERT_EQ(start(), -1);
    EXPECT_EQ(video.active_page(), 0);
    EXPECT_EQ(text(0, 1, 4, 6), "SWITCH");
    EXPECT_EQ(text(0, 16, 4, 4), "QUIT");
    EXPECT_EQ(text(2, 14, 0, 3), "HLT");  // panels on the work pages
    EXPECT_EQ(program.state.previous_page, 1);

    mouse->host_mouse(1, 4, 0);
    passes(2);
    mouse->host_mouse(1, 4, 1);
    passes(1);
    mouse->host_mouse(1, 4, 0);
    passes(2);
    EXPECT_EQ(program.state.current_page, 4);
    EXPECT_EQ(video.active_page(), 4);

    mouse->host_mouse(40, 12, 2);
    passes(1);
    mouse->host_mouse(40, 12, 0);
    passes(2);
    EXPECT_EQ(program.state.current_page, 0);
    EXPECT_EQ(video.active_page(), 0);
}

// A terminal can report a press and its release in one read, before any pass looks: the click
// still counts, once, and a second whole click in the same read counts too.
TEST_F(ProgramRun, AClickReportedWholeBetweenTwoPassesCountsOnce) {
    with_mouse();
    ASSERT_EQ(start(), -1);
    mouse->host_mouse(1, 4, 1);
    mouse->host_mouse(1, 4, 0);
    passes(3);
    EXPECT_EQ(program.state.current_page, 4);
    EXPECT_EQ(program.state.button_state, kButtonNewPress);

    mouse->host_mouse(1, 2, 1);
    mouse->host_mouse(1, 2, 0);
    mouse->host_mouse(40, 12, 2);
    mouse->host_mouse(40, 12, 0);
    passes(1);
    EXPECT_EQ(program.state.current_page, 2);
    passes(3);
    EXPECT_EQ(program.state.current_page, 4);  // the right click went back

    // Pressed on a page button and moved off before the release, all in one read: the click
    // is where the press was.
    mouse->host_mouse(1, 6, 1);
    mouse->host_mouse(40, 12, 1);
    mouse->host_mouse(40, 12, 0);
    passes(3);
    EXPECT_EQ(program.state.current_page, 6);
}

// Without one of its cancel routines, cancelling that command would silently leave its marks
// behind; such a program does not start at all.
TEST_F(ProgramRun, AMissingCancelRoutineIsAStartUpErrorBeforeAnythingIsDone) {
    with_mouse();
    install_cancel_routine(program, CancelRoutine::cancel_copy, nullptr);
    const pc::FarPtr bios_timer = program.machine.vector(8);
    try {
        start_program(program, "");
        FAIL() << "started";
    } catch (const StartUpError& e) {
        EXPECT_NE(std::string(e.what()).find("cancel_copy"), std::string::npos) << e.what();
    }
    EXPECT_EQ(program.machine.vector(8), bios_timer);
    EXPECT_EQ(mouse->event_mask(), 0);
}

TEST_F(ProgramRun, ExitLeavesPageZeroBlankTheCursorShownAndTheTimerRemoved) {
    with_mouse();
    const pc::FarPtr bios_timer = program.machine.vector(8);
    ASSERT_EQ(start(), -1);
    EXPECT_NE(program.machine.vector(8), bios_timer);
    try {
        leave_program(program);
        FAIL() << "exit returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(video.active_page(), 0);
    const pc::Segment page0(program.machine.memory(), page_segment(0));
    for (uint16_t cell = 0; cell < 4000; cell += 2)
        ASSERT_EQ(page0.u16(cell), 0x0700) << cell;  // blank, attribute 07h
    EXPECT_FALSE(video.cursor_hidden());
    EXPECT_EQ(video.cursor_shape(), 0x0607);
    EXPECT_EQ(video.cursor_row(0), 0);
    EXPECT_EQ(video.cursor_column(0), 0);
    EXPECT_EQ(program.machine.vector(8), bios_timer);
    EXPECT_EQ(program.machine.pit().channel(0).divisor(), 0xFFFFu);
}

TEST_F(ProgramRun, WithoutAMouseDriverItSaysSoWaitsForAKeyAndFails) {
    keyboard.push_key(0x1C0D);
    EXPECT_EQ(start(), kExitNoMouseDriver);
    EXPECT_EQ(keyboard.pending(), 0);  // the key was taken
    // The message stood on page 0's status line before the exit cleared it.
    EXPECT_EQ(program.timer.timer_installed, 0);
}

TEST_F(ProgramRun, WithMidiEnabledAnAbsentCardStopsTheStart) {
    with_mouse();
    program.midi_layer =
        std::make_unique<MpuMidiLayer>(program.machine, program.ds, program.received, program.memory_b);
    program.ds.set_u8(0x06, 1);  // output A enabled, but no card answers at 330h
    keyboard.push_key(0x011B);
    EXPECT_EQ(start(), kExitNoMidiDriver);
    EXPECT_EQ(keyboard.pending(), 0);
    EXPECT_EQ(program.timer.timer_installed, 0);
}

}  // namespace
}  // namespace zun
