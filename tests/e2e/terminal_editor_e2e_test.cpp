// A musician's path through the work-page editor in a real terminal: take a module from the
// palette, drop it on a work page, move it, wire it, drag an input value, delete it, take it
// again (revived) and change the calculation order, each step read back from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/work_page_driver.h"

namespace zun::test {
namespace {

class EditorInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-editor-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The text of `length` cells from (column, row), once it reads `expected` or after 5 s.
    std::string text_at(const TmuxTerminal& term, int row, int column, const std::string& expected) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string got;
        do {
            got = ascii(row_cells(term.screen()[size_t(row)]).substr(size_t(column), expected.size()));
            if (got == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return got;
    }
    static void move(const TmuxTerminal& term, int column, int row) {
        term.send_literal("\x1b[<35;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M");
    }

    std::filesystem::path dir;
};

TEST_F(EditorInTerminal, TakeDropMoveWireDragDeleteReviveAndReorder) {
    TmuxTerminal term(dir.string(), ZUN_MPU_PATH);
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    ASSERT_EQ(text_at(term, 2, 47, ":+0"), ":+0");  // the adder on the palette, count 0

    term.click(48, 2);  // take it
    term.click(1, 1);   // page 1, the image goes along
    term.click(30, 3);  // drop
    EXPECT_EQ(text_at(term, 3, 29, ":+0"), ":+0");
    EXPECT_EQ(text_at(term, 4, 29, "000"), "000");  // first in the calculation order

    term.click(30, 3);  // move it by its glyph
    term.click(40, 5);
    EXPECT_EQ(text_at(term, 5, 39, ":+0"), ":+0");
    EXPECT_EQ(text_at(term, 3, 29, "   "), "   ");

    term.click(1, 0);
    EXPECT_EQ(text_at(term, 2, 47, ":+1"), ":+1");
    term.click(48, 2);  // a second one
    term.click(1, 1);
    term.click(50, 5);
    EXPECT_EQ(text_at(term, 5, 49, ":+1"), ":+1");
    EXPECT_EQ(text_at(term, 6, 49, "001"), "001");

    term.click(40, 7);  // the first one's output
    term.click(50, 8);  // to the second one's first input
    EXPECT_EQ(text_at(term, 8, 49, "++0"), "++0");

    term.click(51, 9);  // its second input: a value drag
    move(term, 60, 9);
    move(term, 70, 9);
    term.click(70, 9);  // the pointer is pinned: the click ends the drag
    // The decimal readout of the left column shows the dragged value.
    std::string value, readout, expected;
    for (int tries = 0; tries < 100 && (value == "00" || readout != expected); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<std::string> rows = term.screen();
        value = ascii(row_cells(rows[9]).substr(50, 2));
        readout = ascii(row_cells(rows[10]).substr(0, 3));
        const bool hex = value.find_first_not_of("0123456789ABCDEF") == std::string::npos;
        expected = hex ? std::to_string(std::stoi(value, nullptr, 16) + 1000).substr(1) : "?";
    }
    EXPECT_NE(value, "00");
    EXPECT_EQ(readout, expected) << value;

    term.click(0, 12);  // DEL, then the first module
    term.click(40, 5);
    EXPECT_EQ(text_at(term, 5, 39, "   "), "   ");
    EXPECT_EQ(text_at(term, 8, 49, "++0"), "++0");  // the wired input keeps its label
    term.click(1, 0);
    EXPECT_EQ(text_at(term, 2, 47, ":+X"), ":+X");

    term.click(48, 2);  // take it again: the deleted one comes back
    term.click(1, 1);
    term.click(40, 12);
    EXPECT_EQ(text_at(term, 12, 39, ":+0"), ":+0");
    EXPECT_EQ(text_at(term, 13, 39, "000"), "000");
    term.click(1, 0);
    EXPECT_EQ(text_at(term, 2, 47, ":+2"), ":+2");

    term.click(1, 1);
    term.click(51, 6);  // the second one's order digits, then the first module
    term.click(40, 12);
    EXPECT_EQ(text_at(term, 6, 49, "000"), "000");
    EXPECT_EQ(text_at(term, 13, 39, "001"), "001");

    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
