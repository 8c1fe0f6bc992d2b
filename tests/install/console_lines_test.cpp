// Texts broken into lines of an 80-column console.
#include "install/console_lines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(ConsoleLines, TextsBreakAtTheLastBlankThatLeavesALineOf80ColumnsAtMost) {
    // The final b marks column 80, so a cut one column early or late shows in the lines.
    const std::string eighty = std::string(79, 'a') + "b";
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a short text is one line", "one line", {"one line"}},
        {"the empty text is one empty line", "", {""}},
        {"80 columns fit", eighty, {eighty}},
        {"the blank at the break is dropped", eighty + " next", {eighty, "next"}},
        {"a word that would cross column 80 begins the next line", "word " + eighty, {"word", eighty}},
        {"a word longer than a line is cut", eighty + "cd", {eighty, "cd"}},
    };
    for (const Case& c : cases) EXPECT_EQ(zun::console_lines(c.text), c.lines) << c.what;
    // With a width of 7, "aaa bbb" fits exactly, so the break falls at the second blank, not at
    // the first, and that blank is dropped.
    EXPECT_EQ(zun::console_lines("aaa bbb ccc", 7), (Lines{"aaa bbb", "ccc"}));
}

}  // namespace
