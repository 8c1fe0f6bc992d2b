// The rhythm panel and its DragEditor in a real terminal: a grid cell set and cleared, the
// index stepped and reset, and the tempo dragged by mouse motion, read back from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/work_page_driver.h"

namespace zun::test {
namespace {

using namespace std::chrono_literals;

class PanelsInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-panels-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::u32string cells_at(const TmuxTerminal& term, int row, int column, int length) {
        return row_cells(term.screen()[size_t(row)]).substr(size_t(column), size_t(length));
    }
    // Waits until the cells read `expected`; returns what they read last.
    static std::u32string wait_cells(const TmuxTerminal& term, int row, int column,
                                     const std::u32string& expected) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        std::u32string got;
        do {
            got = cells_at(term, row, column, int(expected.size()));
            if (got == expected) break;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        return got;
    }
    static int hex_at(const TmuxTerminal& term, int row, int column) {
        const std::u32string d = cells_at(term, row, column, 2);
        const std::string s{char(d[0]), char(d[1])};
        return std::stoi(s, nullptr, 16);
    }
    static void move(const TmuxTerminal& term, int column, int row) {
        term.send_literal("\x1b[<35;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M");
    }
    static std::u32string decimal(int v) {
        const std::string s = std::to_string(1000 + v).substr(1);
        return {char32_t(s[0]), char32_t(s[1]), char32_t(s[2])};
    }

    std::filesystem::path dir;
};

TEST_F(PanelsInTerminal, GridArrowsAndTheTempoDrag) {
    TmuxTerminal term(dir.string(), ZUN_MPU_PATH);
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    term.click(40, 12, 2);  // page 1
    ASSERT_EQ(wait_cells(term, 1, 0, U"☼ 1"), U"☼ 1") << term.tmux("capture-pane -p -t 0");
    ASSERT_EQ(cells_at(term, 8, 4, 2), U"00");  // index 00, the clock standing

    // Grid row 3 at index + 1: set, then cleared again.
    term.click(5, 3);
    EXPECT_EQ(wait_cells(term, 3, 5, U"☻"), U"☻");
    term.click(5, 3);
    EXPECT_EQ(wait_cells(term, 3, 5, U"·"), U"·");

    term.click(3, 8);  // index up: the grid follows
    EXPECT_EQ(wait_cells(term, 8, 4, U"01"), U"01");
    EXPECT_EQ(wait_cells(term, 3, 3, U"•"), U"•");  // index 00 now left of it
    term.click(9, 9);                               // "+": back to the offset
    EXPECT_EQ(wait_cells(term, 8, 4, U"00"), U"00");

    // The tempo follows rightward motion after a click on it, with its readouts.
    const int before = hex_at(term, 9, 4);
    term.click(5, 9);
    for (int column = 7; column <= 25; column += 2) move(term, column, 9);
    std::this_thread::sleep_for(300ms);
    const int dragged = hex_at(term, 9, 4);
    EXPECT_GT(dragged, before);
    EXPECT_EQ(wait_cells(term, 10, 0, decimal(dragged)), decimal(dragged));

    // The second click ends it: further motion leaves the tempo alone and the pointer is free.
    term.click(25, 9);
    for (int column = 27; column <= 45; column += 2) move(term, column, 12);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(hex_at(term, 9, 4), dragged);
    term.click(1, 2);  // a page button is reachable again
    EXPECT_EQ(wait_cells(term, 2, 0, U"☼ 2"), U"☼ 2") << term.tmux("capture-pane -p -t 0");

    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
