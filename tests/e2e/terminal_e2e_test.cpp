// The main program in a real terminal: start, page 0, a page button, a right click, Ctrl-C.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/tmux_terminal.h"

namespace zun::test {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class MainProgramInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(MainProgramInTerminal, StartsOnPageZeroFollowsClicksAndRestoresTheTerminal) {
    TmuxTerminal term(dir.string(), ZUN_MPU_PATH);
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    // The side panels are drawn after page 0's rows and may reach the terminal a frame later.
    ASSERT_TRUE(term.wait_for("E:F╚")) << term.tmux("capture-pane -p -t 0");
    ASSERT_TRUE(term.wait_for(":w0:x0:y0:z0")) << term.tmux("capture-pane -p -t 0");
    const std::vector<std::string> rows = term.screen();
    struct Expect {
        int row;
        const char* text;
    };
    // clang-format off
    const Expect page0[] = {
        {0, "╔════════════╤═════════╤"},
        {1, "SWITCH      │CLOCK    │INDEX    │LOGIC    │MATH     │MIX      │MIDI"},
        {6, "SEQUENCER   │TRIGGER  │ONESHOT  │TEST     │BOUNDS   │SAMPLE   │PROGRAM"},
        {11, "RANDOM      │SLEW     │MISC     │DISPLAY  │SYSTEM   │SPECIAL  │PATTERN"},
        {12, "DEL"}, {13, "ESC"}, {14, "HLT"}, {15, "ANO"},
        {16, "SAB║QUIT│EXIT│R->B│HELP│ZAP!│SAVE│>"},  // A->B shows its default choices
        {17, "0:1╠════╧════╧"},
        {18, "2:3║"}, {22, "A:B╠═════"},
        {23, "C:D║   ZUN the Zunthesis, "},
        {24, "E:F╚═════"},
    };
    // clang-format on
    for (const Expect& e : page0)
        EXPECT_NE(rows[size_t(e.row)].find(e.text), std::string::npos)
            << "row " << e.row << ": " << rows[size_t(e.row)];
    EXPECT_NE(rows[3].find(":w0:x0:y0:z0"), std::string::npos) << rows[3];

    term.click(1, 3);  // the button of page 3
    ASSERT_TRUE(term.wait_for("URΩID")) << term.tmux("capture-pane -p -t 0");
    EXPECT_EQ(term.screen()[3].rfind("☼ 3", 0), 0u) << term.screen()[3];

    term.click(40, 12, 2);  // right: back to page 0
    ASSERT_TRUE(term.wait_for("SWITCH")) << term.tmux("capture-pane -p -t 0");

    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
    EXPECT_EQ(slurp(dir / "stty-before"), slurp(dir / "stty-after"));
    EXPECT_EQ(term.pane_flags(), "0 0 0 1\n");
}

// Each click arrives in one read, press and release together: every one still counts.
TEST_F(MainProgramInTerminal, ClicksThatArriveWholeCount) {
    TmuxTerminal term(dir.string(), ZUN_MPU_PATH);
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    term.click_at_once(1, 3);  // page 3
    ASSERT_TRUE(term.wait_for("URΩID")) << term.tmux("capture-pane -p -t 0");
    term.click_at_once(40, 12, 2);  // right: back to page 0
    ASSERT_TRUE(term.wait_for("SWITCH")) << term.tmux("capture-pane -p -t 0");
    term.click_at_once(40, 12, 2);  // and again to page 3
    ASSERT_TRUE(term.wait_for("URΩID")) << term.tmux("capture-pane -p -t 0");
    term.click_at_once(1, 0);  // page 0
    ASSERT_TRUE(term.wait_for("SWITCH")) << term.tmux("capture-pane -p -t 0");
    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
}

// A terminal of 80 x 24 is asked for 80 x 25; tmux refuses, so the message stays, and as the
// terminal kept its size nothing asks for it back at the end.
TEST_F(MainProgramInTerminal, ATerminalThatRefusesToGrowKeepsTheTooSmallMessage) {
    TmuxTerminal term(dir.string(), "sleep 0.5; " + std::string(ZUN_MPU_PATH), 24);
    const std::string output = (dir / "output").string();
    term.record_output(output);
    ASSERT_TRUE(term.wait_for("this one is 80 x 24.")) << term.tmux("capture-pane -p -t 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(term.wait_for("needs a terminal of at least 80 x 25"));
    EXPECT_EQ(term.pane_size(), "80 x 24\n");
    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
    const std::string written = slurp(output);
    EXPECT_NE(written.find("\x1b[8;25;80t"), std::string::npos);
    EXPECT_EQ(written.find("\x1b[8;24;80t"), std::string::npos);
    EXPECT_EQ(slurp(dir / "stty-before"), slurp(dir / "stty-after"));
}

}  // namespace
}  // namespace zun::test
