/*
 * Holds the five random walk types to their figures and to the exact labels of their rows.
 * check_family settles codes, slots, counts and the row-to-word rules; the loops after it add the
 * common frame, the 00 starting constants, and column 0 of each row from row 2 down. Since
 * kRandomWalk is matched by position, its order must be that of the family.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kRandomWalk[] = {
    {"rwalk", 0x15, 137, 4, 7}, {"variv", 0x6B, 168, 5, 7}, {"varix", 0x6C, 169, 6, 8},
    {"rand", 0x3F, 127, 6, 8},  {"rrand", 0xA8, 134, 6, 8},
};

TEST(RandomWalkBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(random_walk_boxes(), kRandomWalk);
    for (const ModuleBox& b : random_walk_boxes()) {
        EXPECT_EQ(b.frame, ':') << b.name;
        for (const BoxRow& r : b.rows) {
            if (r.cells[1].attr == kConstant) {
                EXPECT_EQ(digits(r), "00") << "no defaults";
            }
        }
    }
}

TEST(RandomWalkBoxes, LabelsAndLines) {
    struct Case {
        const char* name;
        // One char per row, so the length is also the expected row count: rwalk has 7 rows with
        // rows 0 and 1, hence 5 labels.
        std::string labels;     // column 0 of box rows 2, 3, ...
        const char* hold_help;  // of box row 4
    };
    // clang-format off
    const Case cases[] = {
        {"rwalk", "\x1B\x03\xFB\x17+", "Hold (non zero freezes output)"},
        {"variv", "\x1B\x03\xFB\x18+", "Hold input: when non-zero will hold output to zero"},
        {"varix", "\x1B\x03\xFB\xF1\x18+",
         "Hold input: when non-zero will hold output to zero"},
        {"rand", "\x1B\x03\xFB\x15\x18+",
         "Hold input (nz resets the seed and holds output at that value)"},
        {"rrand", "\x1B\x03\xFB\x15\xF1\x18",
         "Hold input (nz resets the seed and holds output at that value)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleBox& b = box_named(random_walk_boxes(), c.name);
        ASSERT_EQ(b.rows.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // The cast matters where char is signed: \xFB would otherwise compare as -5, not 251.
            EXPECT_EQ(b.rows[i].cells[0].ch, uint8_t(c.labels[i])) << "box row " << i + 2;
        }
        EXPECT_STREQ(row(b, 4).help, c.hold_help);
    }
    const ModuleBox& rrand = box_named(random_walk_boxes(), "rrand");
    EXPECT_STREQ(row(rrand, 6).help, "Up/Down (0 for forward run; nz for backward run of same sequence)");
    // Row 7 closes the run of inputs that starts at row 3, so the input rule counts five rows and
    // gives word 5.
    EXPECT_EQ(row(rrand, 7).word, 5);
    EXPECT_STREQ(row(box_named(random_walk_boxes(), "rand"), 5).help,
                 "Seed input (0-FF for 256 different random runs)");
}

}  // namespace
