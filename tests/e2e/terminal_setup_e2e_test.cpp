// The setup utility in a real terminal: output A enabled in a copy of the main program,
// saved with "0", and read back from the file.

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/config_file.h"
#include "support/tmux_terminal.h"

namespace zun::test {
namespace {

class SetupInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef ZUN_SETZUN_PATH
        GTEST_SKIP() << "the setup utility is not built";
#endif
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-setup-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

#ifdef ZUN_SETZUN_PATH
TEST_F(SetupInTerminal, EnablesOutputAAndSavesIt) {
    std::filesystem::copy_file(ZUN_MPU_PATH, dir / "zun.exe");
    const ConfigRead before = read_config_file(dir / "zun.exe");
    ASSERT_TRUE(before.ok()) << before.error;
    ASSERT_EQ(before.image[cfg_output_ports], 0);

    TmuxTerminal term(dir.string(), std::string(ZUN_SETZUN_PATH) + " BlueBackground");
    ASSERT_TRUE(term.wait_for("Menu selection?")) << term.tmux("capture-pane -p -t 0");
    EXPECT_TRUE(term.wait_for("1. MIDI Interface:  None"));
    // The blue background reaches the terminal: colour register 0 is nearest to ANSI blue.
    const std::string styled = term.tmux("capture-pane -p -e -t 0");
    EXPECT_NE(styled.find("44m"), std::string::npos) << styled;

    term.send_literal("1");
    ASSERT_TRUE(term.wait_for("1. MIDI Interface:  MPU-401 compatible")) << term.tmux("capture-pane -p -t 0");
    term.send_literal("0");
    ASSERT_TRUE(term.wait_for("Press Any Key to Return to Installer..."))
        << term.tmux("capture-pane -p -t 0");
    term.send_literal(" ");
    EXPECT_EQ(term.wait_exit(), 0);
    // The last screen stays in the shell's window after the terminal is given back.
    EXPECT_TRUE(term.wait_for("ZUN.EXE has been updated."));

    const ConfigRead after = read_config_file(dir / "zun.exe");
    ASSERT_TRUE(after.ok()) << after.error;
    ConfigImage expected = before.image;
    expected[cfg_output_ports] = 1;
    EXPECT_EQ(after.offset, before.offset);
    EXPECT_EQ(after.image, expected);
}
#endif

}  // namespace
}  // namespace zun::test
