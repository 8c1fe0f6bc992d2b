/*
 * Holds the boxes from clock_boxes() against expected values written out here. The first test
 * hands the whole list and the kClocks table to check_family(); the later ones look closer at
 * frames, starting digits, words, labels and help texts. Boxes are found by type name with
 * box_named() and rows by number with row(), where the first row of a box is number 2. The tests
 * keep no state between them, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kClocks[] = {
    {"beta", 0xE1, 9, 3, 6},    {"secs", 0x92, 145, 3, 6}, {"mclk", 0xB3, 67, 2, 5},
    {"mclock", 0xBA, 68, 2, 5}, {"muclk", 0xE6, 76, 2, 5}, {"syclk", 0xE7, 158, 3, 6},
    {"klock", 0x0D, 52, 5, 8},  {"clock", 0x0E, 17, 6, 9}, {"iclock", 0x03, 45, 5, 8},
    {"kclock", 0x9B, 50, 5, 8}, {"nrand", 0xC1, 86, 3, 6}, {"ltimel", 0xD9, 61, 4, 6},
    {"ctimer", 0xBE, 22, 5, 7}, {"atimer", 0xBC, 7, 5, 7}, {"stimer", 0xBD, 153, 5, 7},
};

TEST(ClockBoxes, MatchTheTypeTableAndTheRowRules) { check_family(clock_boxes(), kClocks); }

TEST(ClockBoxes, AllHaveTheLampFrame) {
    for (const ModuleBox& b : clock_boxes()) EXPECT_EQ(b.frame, 0x04) << b.name;
}

// The first-run constants must agree with what a new box shows; every other input shows 00.
TEST(ClockBoxes, TemplatesShowTheFirstRunConstants) {
    struct Default {
        const char* type;
        size_t row;
        const char* digits;
    };
    const Default defaults[] = {
        {"mclock", 4, "01"}, {"muclk", 4, "0C"}, {"syclk", 4, "01"}, {"syclk", 5, "02"},
        {"klock", 4, "01"},  {"klock", 5, "02"}, {"klock", 6, "40"}, {"klock", 7, "3F"},
        {"clock", 4, "01"},  {"clock", 5, "02"}, {"clock", 7, "40"}, {"clock", 8, "3F"},
    };
    for (const ModuleBox& b : clock_boxes()) {
        // Row 2 is rows[0], so the last row is number rows.size() + 1: with six rows, r runs from
        // 2 to 7.
        for (size_t r = 2; r < b.rows.size() + 2; ++r) {
            if (!is_input(row(b, r))) continue;
            std::string want = "00";
            for (const Default& d : defaults) {
                // Type and row must both match: klock row 6 wants "40", while kclock row 6 keeps
                // "00". An entry that names no input row is never compared. The names are compared
                // through std::string because == on two char pointers would compare addresses.
                if (std::string(d.type) == b.name && d.row == r) want = d.digits;
            }
            EXPECT_EQ(digits(row(b, r)), want) << b.name << " row " << r;
        }
    }
}

TEST(ClockBoxes, SecsReadoutSitsBetweenOutputAndFirstInput) {
    const ModuleBox& secs = box_named(clock_boxes(), "secs");
    const BoxRow& readout = row(secs, 3);
    for (const TemplateCell& c : readout.cells) {
        EXPECT_EQ(c.ch, '0');
        EXPECT_EQ(c.attr, 0x06);
    }
    // The readout takes up a row but no word of its own, so the inputs below it start at word 1 in
    // row 4 and the word is the row number minus 3.
    EXPECT_EQ(readout.word, 0);
    EXPECT_STREQ(readout.help, "Display output");
    EXPECT_EQ(row(secs, 4).word, 1);  // Hold, the first input below the readout
    EXPECT_EQ(row(secs, 5).word, 2);
    EXPECT_STREQ(row(secs, 2).help, "Output (seconds or minutes depending on \"m\" value);");
}

TEST(ClockBoxes, TextsKeepTheirSpacing) {
    // The texts are matched byte for byte: the space that ends the klock title and the double
    // space in the syclk line both count.
    EXPECT_STREQ(box_named(clock_boxes(), "klock").title,
                 "klock: synced note clock with variable output and note-on time ");
    EXPECT_STREQ(row(box_named(clock_boxes(), "syclk"), 3).help,
                 "Reset & hold input.  Non-zero holds clock output to 0.");
    // syclk and clock end their speed and shift lines with a period, klock does not.
    EXPECT_STREQ(row(box_named(clock_boxes(), "clock"), 5).help,
                 "Shift input (range 0-7) doubles clock speed for each shift.");
    EXPECT_STREQ(row(box_named(clock_boxes(), "klock"), 5).help,
                 "Shift input (range 0-7) doubles clock speed for each shift");
    EXPECT_STREQ(row(box_named(clock_boxes(), "beta"), 2).help,
                 "Output:loop count shifted and masked by inputs");
}

TEST(ClockBoxes, MultipleInputClocksUseTheirGlyphAsInputLabel) {
    for (const char* name : {"iclock", "kclock"}) {
        const ModuleBox& b = box_named(clock_boxes(), name);
        EXPECT_EQ(row(b, 2).cells[0].ch, 0x1B) << name;
        // Rows 4 to 7 repeat the code of the box's own type as their label, 0x03 in iclock and
        // 0x9B in kclock, so a change of code has to reach these rows too.
        for (size_t r = 4; r <= 7; ++r) EXPECT_EQ(row(b, r).cells[0].ch, b.code) << name << r;
    }
}

}  // namespace
