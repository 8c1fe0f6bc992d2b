// The JACK server dies while the program runs in a real terminal: libjack's complaints go to
// the program's log, not over the screen, and are shown once the terminal is the shell's again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "e2e/program_on_jack.h"
#include "shared/config_block.h"
#include "shared/config_file.h"
#include "support/jack_midi_client.h"
#include "support/tmux_terminal.h"

namespace zun::test {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class JackServerLost : public ProgramOnJack {};

TEST_F(JackServerLost, ItsMessagesGoToTheLogAndAreShownAfterTheProgram) {
    copy_program(ZUN_MPU_PATH, "zun.mpu", [](ConfigImage& cfg) { cfg[cfg_output_ports] |= 0x01; });
    if (IsSkipped() || HasFatalFailure()) return;
    TmuxTerminal term(dir.string(), server_->program_environment() + " ./zun.mpu");
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    {
        JackMidiClient probe("zun-lost-probe");
        ASSERT_TRUE(probe.ok());
        ASSERT_TRUE(probe.connect_when_there("Zunthesis:A", probe.in_name()));
    }
    // The screen but for row 23, whose clock may turn meanwhile.
    auto screen = [&term] {
        std::vector<std::string> rows = term.screen();
        rows.erase(rows.begin() + 23);
        return rows;
    };
    const std::vector<std::string> before = screen();

    delete server_;  // this suite's only test: the server goes for good
    server_ = nullptr;
    const std::filesystem::path log = dir / "state" / "zunthesis" / "zun.log";
    for (int i = 0; i < 100 && slurp(log).empty() && screen() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(screen() == before) << term.tmux("capture-pane -p -t 0");
    const std::string logged = slurp(log);
    ASSERT_FALSE(logged.empty()) << "libjack said nothing of the lost server";

    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
    // While the server is gone more may come than the screen holds.
    const std::string first_line = logged.substr(0, logged.find('\n'));
    EXPECT_TRUE(term.wait_for_in_history(first_line.substr(0, 60))) << term.history() << "\nlog:\n" << logged;
}

}  // namespace
}  // namespace zun::test
