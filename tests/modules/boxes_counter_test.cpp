/*
 * Checks the counter boxes: first the family against its table, then the starting digits, the
 * limit rows of the ranged counters and the private word of ncount. Row numbers count from 2, with
 * the output in row 2 and the clock input in row 3.
 */
#include <gtest/gtest.h>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kCounters[] = {
    {"icount", 0x49, 46, 3, 6},  {"ocount", 0x4F, 87, 3, 6}, {"jcount", 0x4A, 49, 3, 6},
    {"kcount", 0x4B, 51, 5, 8},  {"lcount", 0x4C, 54, 6, 9}, {"mcount", 0x4D, 69, 6, 9},
    {"ncount", 0x4E, 78, 8, 10},
};

TEST(CounterBoxes, MatchTheTypeTableAndTheRowRules) { check_family(counter_boxes(), kCounters); }

TEST(CounterBoxes, PlainFramesAndNoStartingConstants) {
    for (const ModuleBox& b : counter_boxes()) {
        EXPECT_EQ(b.frame, ':') << b.name;
        EXPECT_EQ(row(b, 2).cells[0].ch, 0x1B) << b.name;
        EXPECT_EQ(row(b, 3).cells[0].ch, 0x03) << b.name;  // every counter is clocked first
        for (const BoxRow& r : b.rows) {
            // The claim is about the starting values of inputs, so other rows are passed over. An
            // input with digits other than 00 would show a starting constant that the counters do
            // not have.
            if (is_input(r)) {
                EXPECT_EQ(digits(r), "00") << b.name;
            }
        }
    }
}

TEST(CounterBoxes, LimitRowsOfTheRangedCounters) {
    const ModuleBox& l = box_named(counter_boxes(), "lcount");
    EXPECT_EQ(row(l, 7).cells[0].ch, 0x18);
    // Below the output row the word is the row number minus 2: row 7 has word 5, row 8 has word 6
    // and row 9 of ncount has word 7.
    EXPECT_EQ(row(l, 7).word, 5);
    EXPECT_EQ(row(l, 8).cells[0].ch, 0x19);
    EXPECT_EQ(row(l, 8).word, 6);
    const ModuleBox& m = box_named(counter_boxes(), "mcount");
    EXPECT_STREQ(row(m, 8).help, "MIN input: resets to 1/4 range when count falls below this value");
    EXPECT_STREQ(m.title, "mcount: index optomized to change direction when limits reached");
    EXPECT_STREQ(row(box_named(counter_boxes(), "kcount"), 7).help,
                 "Count input (upper limit, inclusive; resets to 0 on next cycle)");
}

TEST(CounterBoxes, NcountKeepsItsEdgeFlagOutOfTheRows) {
    const ModuleBox& n = box_named(counter_boxes(), "ncount");
    // The rows of ncount stop at word 7. A row on word 8 would show the edge flag as if it were a
    // value of the box.
    for (const BoxRow& r : n.rows) EXPECT_NE(r.word, 8);  // word 8 is private
    EXPECT_EQ(row(n, 7).cells[0].ch, '!');
    EXPECT_STREQ(row(n, 7).help, "Reset strobe (active even when HLD is activated)");
    EXPECT_EQ(row(n, 9).cells[0].ch, 0xF1);
    EXPECT_EQ(row(n, 9).word, 7);
}

}  // namespace
