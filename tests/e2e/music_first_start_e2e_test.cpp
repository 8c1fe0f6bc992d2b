// ./zun.sh as a newcomer meets it: the first start in a fresh run directory asks the
// installer's questions, "Y" starts the setup utility, MPU-401 is chosen and written, the
// closing notes stay on the terminal, and after Enter the installed program plays a note
// placed with the mouse on output A. The second start runs the program at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "e2e/program_on_jack.h"
#include "support/jack_midi_client.h"
#include "support/tmux_terminal.h"
#include "support/work_page_driver.h"

namespace zun::test {
namespace {

using namespace std::chrono_literals;

// The pane with what scrolled out of it.
class FirstStart : public ProgramOnJack {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        if (!server_) GTEST_SKIP() << "jackd is not installed";
        ASSERT_TRUE(server_->ready()) << "the JACK dummy server did not start";
        dir = std::filesystem::temp_directory_path() / ("zun-first-start-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        home = dir / "run";  // not there yet: a fresh run directory
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path home;

    std::unique_ptr<TmuxTerminal> start() const {
        return std::make_unique<TmuxTerminal>(
            dir.string(), "ZUN_DIST=" + std::string(ZUN_DIST_PATH) + " ZUN_HOME=" + home.string() + " " +
                              server_->program_environment() + " " + ZUN_SH_PATH);
    }
};

// A noteo on page 1, held by HLT while its note and velocity are dragged, sounds on release.
void play_a_note(const TmuxTerminal& term, JackMidiClient& listener) {
    WorkPageDriver ui(term);
    const int nx = 45, ny = 2;
    ASSERT_TRUE(ui.place(U'Ö', 1, nx, ny)) << term.history();
    CellPos hlt;
    for (int r = 0; r < 25 && !hlt.found(); ++r)
        if (ascii(ui.cells_at(r, 0, 3)) == "HLT") hlt = CellPos{0, r};
    ASSERT_TRUE(hlt.found()) << term.history();
    term.click(hlt.column, hlt.row);
    ASSERT_TRUE(ui.drag(nx, ui.label_row(nx, ny, U'≡'), 6));
    ASSERT_TRUE(ui.drag(nx, ui.label_row(nx, ny, U'♪'), 20));
    listener.clear_received();
    term.click(hlt.column, hlt.row);
    // Clock and other real-time bytes may come too; a Note On is what counts.
    auto note_on = [&listener] {
        for (const JackMidiClient::Message& m : listener.received())
            if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] > 0) return true;
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (!note_on() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(note_on()) << "no note reached output A";
}

TEST_F(FirstStart, InstallsConfiguresAndPlaysThenStartsDirectly) {
    std::unique_ptr<TmuxTerminal> term = start();
    ASSERT_TRUE(term->wait_for("Are you using an MPU compatible MIDI Interface?", 60s)) << term->history();
    term->send_literal("Y");
    ASSERT_TRUE(term->wait_for("1. MIDI Interface:  None")) << term->history();
    term->send_literal("1");
    ASSERT_TRUE(term->wait_for("1. MIDI Interface:  MPU-401 compatible")) << term->history();
    term->send_literal("0");
    ASSERT_TRUE(term->wait_for("Press Enter to start ZUN.")) << term->history();
    // The whole dialogue is there to read, in order, in the terminal's own lines.
    const std::string shown = term->history();
    size_t at = 0;
    for (const char* line : {"ZUN Install", "Are you using an MPU compatible MIDI Interface? Yes.",
                             "ZUN.EXE has been updated.", "You can run INSTALL at any time",
                             "To get started, double click on HELP in lower center of screen."}) {
        at = shown.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << shown;
    }
    EXPECT_EQ(shown.find("Midiator"), std::string::npos) << shown;

    term->send_key("Enter");
    ASSERT_TRUE(term->wait_for("QUIT")) << term->history();
    JackMidiClient listener("zun-first-start-listener");
    ASSERT_TRUE(listener.ok());
    ASSERT_TRUE(listener.connect_when_there("Zunthesis:A", listener.in_name()))
        << "output A is not enabled in the installed program";
    play_a_note(*term, listener);
    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
    term.reset();

    for (const char* name : {"install.exe", "setzun.exe", "zun.mpu", "zun.key", "zun.inf", "zun.exe"})
        EXPECT_TRUE(std::filesystem::is_regular_file(home / name)) << name;
    term = start();
    ASSERT_TRUE(term->wait_for("QUIT", 20s)) << term->history();
    EXPECT_EQ(term->history().find("ZUN Install"), std::string::npos);
    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
