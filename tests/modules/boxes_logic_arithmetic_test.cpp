/*
 * Checks the boxes for comparing, shifting, masking and calculating. The first test gives the
 * family and its table to check_family() and then settles two points for the whole list: which
 * types have the diamond frame, and that constant inputs start at 00. The others spell out the
 * label column of selected boxes and the exact wording of selected lines. Boxes are found by name,
 * and box row 2 is element 0 of rows.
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
constexpr TypeFigures kLogic[] = {
    {"compar", 0xF0, 2, 9, 12}, {"lshift", 0xAE, 60, 3, 6},  {"rshift", 0xAF, 136, 3, 6},
    {"twopwr", 0x5E, 165, 1, 4}, {"bitsp", 0xC2, 10, 2, 5},  {"bitsq", 0xD1, 11, 3, 6},
    {"minusp", 0xA4, 71, 1, 4}, {"truep", 0x22, 162, 1, 4},  {"zerop", 0x07, 181, 1, 4},
    {"rangep", 0xCA, 130, 3, 6}, {"great", 0x3E, 43, 2, 5},  {"lessp", 0x3C, 55, 2, 5},
    {"equal", 0x3D, 36, 2, 5},  {"nequal", 0xA7, 80, 2, 5},  {"limit", 0x17, 56, 3, 6},
    {"sumit", 0xE4, 155, 7, 10}, {"mixit", 0xEE, 72, 7, 10}, {"scale", 0x25, 144, 3, 6},
    {"maxf", 0x18, 66, 2, 5},   {"minf", 0x19, 70, 2, 5},    {"plus", 0x2B, 109, 3, 6},
    {"plusm", 0x2D, 110, 3, 6}, {"plusn", 0xF1, 111, 2, 5},  {"times", 0x2A, 160, 3, 6},
    {"modulo", 0x2F, 74, 2, 5}, {"andl", 0x26, 4, 3, 6},     {"mask", 0x91, 63, 3, 6},
    {"maskl", 0xA9, 64, 3, 6},  {"maskr", 0xAA, 65, 3, 6},   {"notl", 0xED, 85, 2, 5},
    {"negate", 0xA5, 79, 1, 4}, {"orl", 0x7C, 90, 3, 6},     {"value", 0x23, 167, 1, 4},
};
// clang-format on

// The tests, the switches and plusn have the diamond frame; all others the colon.
constexpr const char* kDiamondTypes[] = {"bitsp", "bitsq", "minusp", "truep",  "zerop", "rangep",
                                         "great", "lessp", "equal",  "nequal", "plusn"};

TEST(LogicArithmeticBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(logic_arithmetic_boxes(), kLogic);
    for (const ModuleBox& b : logic_arithmetic_boxes()) {
        bool diamond = false;
        // The result is true once one name matches, so a type missing from kDiamondTypes is
        // expected to have the colon. A new type with a diamond frame therefore has to be added to
        // that list.
        for (const char* name : kDiamondTypes) diamond |= std::string(name) == b.name;
        EXPECT_EQ(b.frame, diamond ? 0x04 : ':') << b.name;
        for (const BoxRow& r : b.rows) {
            // Rows are picked by the attribute of their first digit, so outputs and other rows
            // that are not constants are not held to 00.
            if (r.cells[1].attr == kConstant) {
                EXPECT_EQ(digits(r), "00") << "no defaults";
            }
        }
    }
}

TEST(LogicArithmeticBoxes, LabelsOfInputRows) {
    struct Case {
        const char* name;
        // One character stands for one row, so the length is also the expected number of rows. A
        // hex escape takes in every hex digit that follows it: a label such as 'a' or '1' directly
        // after \x1A would become part of the escape, and the string has to be split there.
        std::string labels;  // column 0 of box rows 2, 3, ...
    };
    const Case cases[] = {
        {"compar", "\x1B\x1AU1234567"},
        {"mixit", "\x1B\x1A%\x1A%\x1A%+"},
        {"sumit", "\x1B\x1A\x1A\x1A\x1A\x1A%+"},
        {"plusm", "\x1B++-"},
        {"times", "\x1B**\xF6"},
        {"andl", "\x1B&&x"},
        {"maskl", "\x1B&&\xAE"},
        {"maskr", "\x1B&&\xAF"},
        {"notl", "\x1B\xED&"},
        {"bitsp", "=\x1D\x1A"},
        {"rangep", "=\x1A\x18\x19"},
        {"twopwr", "\x1B^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleBox& b = box_named(logic_arithmetic_boxes(), c.name);
        // The sizes must agree before rows is indexed with i, or a box that is too short would be
        // read past its end. compar has ten labels, for rows 2 to 11.
        ASSERT_EQ(b.rows.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // Where char is signed, a label such as \xF6 is negative and would never equal the
            // unsigned cell value; the cast brings it back to 0xF6.
            EXPECT_EQ(b.rows[i].cells[0].ch, uint8_t(c.labels[i])) << "box row " << i + 2;
        }
    }
}

TEST(LogicArithmeticBoxes, LinesKeepTheirExactText) {
    // One list serves all the lookups of this test and stays in scope until the last of them.
    auto boxes = logic_arithmetic_boxes();
    EXPECT_STREQ(row(box_named(boxes, "times"), 5).help, "Divide input:  0 disables.");
    // The two @ signs belong to the expected title and are compared like any other character.
    EXPECT_STREQ(box_named(boxes, "scale").title,
                 "scale: scale by hex percentage (e.g., 40=25@@), plus an offset");
    EXPECT_STREQ(box_named(boxes, "lessp").title,
                 "lessp: less than?- true if input \"a\" is less than input \"b\"");
    EXPECT_STREQ(row(box_named(boxes, "great"), 2).help,
                 "Output (1 if the \"a\" value input is greater than \"b\"; else 0)");
    EXPECT_STREQ(row(box_named(boxes, "great"), 4).help, "Value input \"b\"");
    EXPECT_STREQ(row(box_named(boxes, "notl"), 3).help,
                 "NOT input (this is usually the input: it will be \"inverted\")");
    EXPECT_STREQ(row(box_named(boxes, "mixit"), 2).help,
                 "Output: Sum of value inputs, reduced by scale inputs, ofst added");
    EXPECT_STREQ(box_named(boxes, "value").title, "value: echos the unmodifed input to the output");
}

}  // namespace
