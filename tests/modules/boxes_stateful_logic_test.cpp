/*
 * Checks the stateful logic family by position against kStateful and kFrames, then by name for
 * single rows. The generic rules in check_family look at the kind and word of a row but accept any
 * label character, so the label test spells out column 0 for eight of the types. The last test
 * compares titles and help lines character for character, which means a change of wording in the
 * table has to be repeated here.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kStateful[] = {
    {"ratio", 0x8F, 131, 5, 8}, {"union", 0xEF, 166, 2, 5},  {"fflop", 0xE9, 38, 2, 5},
    {"filter", 0x9F, 39, 12, 7}, {"change", 0x0B, 14, 1, 4}, {"delta", 0x7F, 29, 1, 4},
    {"slope", 0x5C, 147, 1, 4}, {"lastv", 0x0C, 53, 11, 11}, {"higher", 0x1E, 44, 2, 5},
    {"lower", 0x1F, 59, 2, 5},  {"sampl", 0xBF, 142, 2, 5},  {"sandh", 0xB8, 143, 4, 7},
};
// clang-format on

constexpr uint8_t kFrames[] = {':', 0x04, 0x04, ':', 0x04, ':', 0x04, ':', ':', ':', ':', ':'};

TEST(StatefulLogicBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(stateful_logic_boxes(), kStateful);
    ASSERT_EQ(stateful_logic_boxes().size(), std::size(kFrames));
    // Entry i of kFrames belongs to entry i of kStateful, so the 0x04 at index 4 is the frame of
    // change.
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        const ModuleBox& b = stateful_logic_boxes()[i];
        EXPECT_EQ(b.frame, kFrames[i]) << b.name;
        for (const BoxRow& r : b.rows) {
            if (r.cells[1].attr == kConstant) {
                EXPECT_EQ(digits(r), "00") << "no defaults";
            }
        }
    }
}

TEST(StatefulLogicBoxes, LabelsOfInputRows) {
    struct Case {
        const char* name;
        // A hex escape takes in every hex digit that follows it. The lastv string is therefore
        // split after \x1B, or the letters a to f would join the escape; its 9 characters match 11
        // rows less rows 0 and 1.
        std::string labels;  // column 0 of box rows 2, 3, ...
    };
    // clang-format off
    const Case cases[] = {
        {"ratio", "\x1B\x03!!!!"},      {"union", "=ts"},
        {"fflop", "=sr"},               {"filter", "\x1B\x03\x1A\x9F+"},
        {"lastv", "\x1B" "abcdefgh"},   {"higher", "\x1B\xFB\x1A"},
        {"sandh", "\x1B=!\x1A+"},       {"sampl", "\x1B!\x1A"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleBox& b = box_named(stateful_logic_boxes(), c.name);
        // Fatal, because the loop below indexes the rows by label position.
        ASSERT_EQ(b.rows.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(b.rows[i].cells[0].ch, uint8_t(c.labels[i])) << "box row " << i + 2;
        }
    }
    // sandh's follow gate wears the "=" label but is an input.
    const BoxRow& gate = row(box_named(stateful_logic_boxes(), "sandh"), 3);
    EXPECT_EQ(gate.cells[1].attr, kConstant);
    // Word 1 means that the input run begins at this very row: were row 2 an input too, the rule
    // would count two rows and give word 2.
    EXPECT_EQ(gate.word, 1);
}

TEST(StatefulLogicBoxes, LinesKeepTheirExactText) {
    auto boxes = stateful_logic_boxes();
    EXPECT_STREQ(box_named(boxes, "union").title, "union: Syncronize a trigger input with a sync input");
    EXPECT_STREQ(row(box_named(boxes, "union"), 4).help,
                 "Sync input: nz-after-zero strobs output after trigger is seen");
    EXPECT_STREQ(box_named(boxes, "ratio").title, "ratio: Interference (\"Schillinger\") pattern generator");
    EXPECT_STREQ(row(box_named(boxes, "lastv"), 10).help,
                 "input goes to output if value changed since previous calc. cycle");
    EXPECT_STREQ(row(box_named(boxes, "filter"), 5).help,
                 "Values of 0-3 sets cutoff to last 2, 4, 8, or 16 value inputs");
}

}  // namespace
