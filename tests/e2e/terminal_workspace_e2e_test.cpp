// A work space built with the mouse, named, saved with SAVE and left with EXIT comes back
// on page 1 when the program is started with its name on the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/tmux_terminal.h"

namespace zun::test {
namespace {

class WorkspaceInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-workspace-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The row's text from `column`, once it begins with `expected` or after 5 s. Only the
    // ASCII cells are compared; others read as "?".
    static std::string text_at(const TmuxTerminal& term, int row, int column, const std::string& expected) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string got;
        do {
            got = ascii_cells(term.screen()[size_t(row)]).substr(size_t(column), expected.size());
            if (got == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return got;
    }
    static std::string ascii_cells(const std::string& utf8) {
        std::string out;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            out.push_back(n == 1 ? char(c) : '?');
            i += n;
        }
        out.resize(80, ' ');
        return out;
    }
    bool saved(const std::string& host_name) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (std::filesystem::exists(dir / host_name)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::filesystem::path dir;
};

// Both runs share one pane: the second starts only when the first has ended with code 0.
TEST_F(WorkspaceInTerminal, SavedWorkSpaceComesBackFromTheCommandLine) {
    const std::string program = ZUN_MPU_PATH;
    TmuxTerminal term(dir.string(), program + " && " + program + " song");
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    term.click(48, 2);  // the adder from the palette
    term.click(1, 1);
    term.click(30, 3);  // dropped on page 1
    ASSERT_EQ(text_at(term, 3, 29, ":+0"), ":+0");
    term.click(1, 0);
    term.click(48, 2);  // a second one
    term.click(1, 1);
    term.click(50, 6);
    ASSERT_EQ(text_at(term, 6, 49, ":+1"), ":+1");
    term.click(1, 0);

    term.click(36, 16);  // the name field; Ctrl-C while typing is only a key
    term.send_literal("so");
    term.send_key("C-c");
    term.send_literal("ng");
    term.send_key("Enter");
    ASSERT_EQ(text_at(term, 16, 35, "SONG    "), "SONG    ");

    term.click(30, 16);  // SAVE, twice
    term.click(30, 16);
    ASSERT_TRUE(saved("song.ZPF")) << term.tmux("capture-pane -p -t 0");
    EXPECT_EQ(text_at(term, 18, 6, "SONG"), "SONG");  // listed

    term.click(10, 16);  // EXIT, twice: the second run starts on page 1
    term.click(10, 16);
    EXPECT_EQ(text_at(term, 3, 29, ":+0"), ":+0") << term.tmux("capture-pane -p -t 0");
    EXPECT_EQ(text_at(term, 4, 29, "000"), "000");
    EXPECT_EQ(text_at(term, 6, 49, ":+1"), ":+1");
    EXPECT_EQ(text_at(term, 7, 49, "001"), "001");

    term.click(40, 12, 2);  // the right button leads to page 0, with the name shown
    EXPECT_EQ(text_at(term, 16, 35, "SONG    "), "SONG    ");
    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
