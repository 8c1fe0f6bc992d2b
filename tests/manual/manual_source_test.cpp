// The screen sources of the HELP file: what a source becomes, and every source the
// generator refuses, with the line it names.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "manual/manual_source.h"

namespace zun::manual {
namespace {

std::string repeat(char c, int n) { return std::string(size_t(n), c); }

std::string source(const std::string& body, const std::string& menu = "Start",
                   const std::string& title = "Getting started") {
    return "menu: " + menu + "\ntitle: " + title + "\n---\n" + body;
}

TEST(ManualSource, HeadingsTextAndSymbolsBecomeStyledRuns) {
    const auto parsed =
        parse_screen("s.txt", source("# The pages\nPlace {noteo} and {#1E}{#1F} here.\n\n\n"));
    // The message after the macro is evaluated only when the check fails, so std::get does not
    // throw for a parsed screen.
    ASSERT_TRUE(std::holds_alternative<ManualScreen>(parsed)) << std::get<ManualError>(parsed).message;
    const ManualScreen& s = std::get<ManualScreen>(parsed);
    EXPECT_EQ(s.menu, "Start");
    EXPECT_EQ(s.title, "Getting started");
    ASSERT_EQ(s.body.size(), 2u);  // blank lines at the end take no rows
    ASSERT_EQ(s.body[0].size(), 1u);
    EXPECT_EQ(s.body[0][0].style, RunStyle::heading);
    EXPECT_EQ(s.body[0][0].chars, "The pages");
    // The five runs are "Place ", the noteo glyph, " and ", the two coded characters and " here.";
    // neighbouring symbols share one run.
    ASSERT_EQ(s.body[1].size(), 5u);
    EXPECT_EQ(s.body[1][0].chars, "Place ");
    EXPECT_EQ(s.body[1][1].style, RunStyle::symbol);
    EXPECT_EQ(s.body[1][1].chars, "\x99");  // noteo's glyph
    EXPECT_EQ(s.body[1][3].chars, "\x1E\x1F");
    EXPECT_EQ(s.body[1][4].chars, " here.");
    // Widths count cells shown, not source characters: 6 + 1 + 5 + 2 + 6 = 20.
    EXPECT_EQ(line_width(s.body[1]), 20);
    EXPECT_EQ(s.contents_row, -1);
}

TEST(ManualSource, TheRoomOfAScreenIsAcceptedToTheLastCell) {
    // The @contents line takes one row, so the loop adds one line fewer than kBodyRows.
    std::string body = "@contents\n";
    // Each line fills its last column with a symbol, which counts as one cell however long its
    // name is. The trailing blanks and the carriage return must not count, or the line would be
    // refused as too wide.
    for (int i = 1; i < kBodyRows; ++i) body += repeat('x', kBodyColumns - 1) + "{alpha}   \r\n";
    const auto parsed =
        parse_screen("s.txt", source(body, repeat('m', kMenuLabelWidth), repeat('t', kTitleWidth)));
    ASSERT_TRUE(std::holds_alternative<ManualScreen>(parsed)) << std::get<ManualError>(parsed).message;
    const ManualScreen& s = std::get<ManualScreen>(parsed);
    EXPECT_EQ(s.body.size(), size_t(kBodyRows));
    EXPECT_EQ(s.contents_row, 0);
    EXPECT_EQ(line_width(s.body[1]), kBodyColumns);
}

// Each case breaks one limit or rule; the place must match exactly, while the message need only
// contain the given words.
TEST(ManualSource, RefusesWhatDoesNotFitOrCannotBeShown) {
    const std::string full = repeat('x', kBodyColumns);
    std::string too_many_rows;
    for (int i = 0; i <= kBodyRows; ++i) too_many_rows += "row\n";
    const struct {
        std::string text;
        std::string where;
        std::string message;
    } cases[] = {
        {source(full + "x\n"), "s.txt:4", "68 columns"},
        {source("# " + full + "x\n"), "s.txt:4", "68 columns"},
        {source("ok\n" + full + "{alpha}\n"), "s.txt:5", "68 columns"},
        {source(too_many_rows), "s.txt:27", "24 body lines"},
        {source("", repeat('m', kMenuLabelWidth + 1)), "s.txt:1", "room for 8"},
        {source("", "Start", repeat('t', kTitleWidth + 1)), "s.txt:2", "room for 55"},
        {source("", ""), "s.txt:1", "menu is empty"},
        {"title: t\nmenu: m\n---\n", "s.txt:1", "expected \"menu: ...\""},
        {"menu: m\ntitle: t\nbody\n", "s.txt:3", "\"---\""},
        {"menu: m\n", "s.txt:2", "menu and title lines"},
        {source("a\tb\n"), "s.txt:4", "tab"},
        {source("caf\xC3\xA9\n"), "s.txt:4", "byte C3h"},
        {source("{nosuch}\n"), "s.txt:4", "{nosuch} is no module name"},
        {source("{envm}\n"), "s.txt:4", "{#6D} or {#6E}"},
        {source("{#00} {#XY}\n"), "s.txt:4", "{#00} is not a character code"},
        {source("{alpha\n"), "s.txt:4", "brace"},
        {source("a } b\n"), "s.txt:4", "brace"},
        {source("@contents\n@contents\n"), "s.txt:5", "second @contents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse_screen("s.txt", c.text);
        // Fatal, because std::get on the next line would throw if the source had been accepted.
        ASSERT_TRUE(std::holds_alternative<ManualError>(parsed));
        const ManualError& e = std::get<ManualError>(parsed);
        EXPECT_EQ(e.where, c.where);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

}  // namespace
}  // namespace zun::manual
