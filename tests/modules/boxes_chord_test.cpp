/*
 * Checks the chord family against its type figures, then compares boxes with each other. bassd is
 * the one box with non-zero input defaults, while cgen and cmak, and likewise cplay and cplai, are
 * near twins whose shared rows must stay alike. A change to a shared label or help text therefore
 * has to be made in both boxes of a pair.
 */
#include <gtest/gtest.h>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kChords[] = {
    {"cgen", 0x21, 13, 10, 13}, {"cmak", 0x13, 18, 10, 13}, {"cplay", 0x80, 20, 5, 8},
    {"cplai", 0x87, 19, 5, 8},  {"cstor", 0x40, 21, 6, 9},  {"bassd", 0x3A, 8, 8, 11},
};

TEST(ChordBoxes, MatchTheTypeTableAndTheRowRules) { check_family(chord_boxes(), kChords); }

TEST(ChordBoxes, BassdShowsItsPatternDefaults) {
    const ModuleBox& b = box_named(chord_boxes(), "bassd");
    // Row 8 is the switch and starts at 00, so by its help text the 05 of row 9 is added; a
    // non-zero switch would subtract the 07 of row 10 instead.
    const char* want[] = {"00", "00", "00", "18", "11", "00", "05", "07"};  // rows 3-10
    for (size_t r = 3; r <= 10; ++r) EXPECT_EQ(digits(row(b, r)), want[r - 3]) << r;
    EXPECT_EQ(row(b, 9).cells[0].ch, '+');
    EXPECT_EQ(row(b, 10).cells[0].ch, '-');
    EXPECT_STREQ(row(b, 8).help, "Up/down switch: add \"+\" value if 0, subtract \"-\" value if nz");
    // The other chord modules start with every input at 0.
    for (const ModuleBox& box : chord_boxes()) {
        // The skip compares addresses, so it relies on box_named returning a reference into the
        // same table the loop walks. With a copy, bassd would not be skipped and its inputs would
        // be held to 00 as well.
        if (&box == &b) continue;
        for (const BoxRow& r : box.rows) {
            if (is_input(r)) {
                EXPECT_EQ(digits(r), "00") << box.name;
            }
        }
    }
}

TEST(ChordBoxes, GeneratorsDifferOnlyInTheirValueRows) {
    const ModuleBox& g = box_named(chord_boxes(), "cgen");
    const ModuleBox& m = box_named(chord_boxes(), "cmak");
    for (size_t r = 2; r <= 12; ++r) {
        // Only rows 5 to 7 may differ, and there both labels are pinned, so making the two boxes
        // identical fails as surely as letting another row drift.
        const bool value_rows = r >= 5 && r <= 7;
        if (value_rows) {
            EXPECT_EQ(row(g, r).cells[0].ch, 0xAF) << r;  // interval offsets
            EXPECT_EQ(row(m, r).cells[0].ch, 0x1A) << r;  // values 2-4
            EXPECT_STREQ(row(m, r).help, "Value input: any value");
        } else {
            EXPECT_EQ(row(g, r).cells[0].ch, row(m, r).cells[0].ch) << r;
            EXPECT_STREQ(row(g, r).help, row(m, r).help) << r;
        }
    }
    EXPECT_EQ(row(g, 12).word, 10);
}

TEST(ChordBoxes, ReadersShareTheirRowsButNotTheirType) {
    const ModuleBox& play = box_named(chord_boxes(), "cplay");
    const ModuleBox& plai = box_named(chord_boxes(), "cplai");
    // The loop indexes both boxes with one counter, so unequal lengths must end the test before it
    // starts.
    ASSERT_EQ(play.rows.size(), plai.rows.size());
    for (size_t i = 0; i < play.rows.size(); ++i) {
        EXPECT_EQ(play.rows[i].cells[0].ch, plai.rows[i].cells[0].ch);
        EXPECT_STREQ(play.rows[i].help, plai.rows[i].help);
    }
    // The comparison is exact, so the space at the end of both titles counts.
    EXPECT_STREQ(play.title, "cplay: Read a chord value from the Chord Page ");
    EXPECT_STREQ(plai.title, "cplai: Read a chord value from the Chord Page ");
    EXPECT_STREQ(row(play, 6).help, "0 = above value is position; nz = it is the ascending sort order");
}

}  // namespace
