/*
 * Checks the boxes returned by random_boxes() against figures kept here by hand. check_family
 * first compares the family with kRandom by position and applies the row rules. The later tests
 * look boxes up by name and rows by on-screen number for what those rules leave open: frames,
 * starting constants, labels and help lines. A type added, removed or moved in the family needs
 * the same change in kRandom and kFrames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr uint8_t kDiamond = 0x04;

// The figures are code, calc slot, word count and row count. Rows 0 and 1 count too, so apprx with
// 6 must hold 4 BoxRow entries. Click slot and frame are unset, which makes check_box skip both.
constexpr TypeFigures kRandom[] = {
    {"apprx", 0xF7, 5, 3, 6},   {"xran4", 0x8C, 176, 8, 9}, {"xran8", 0x8B, 177, 12, 13},
    {"randc", 0x86, 128, 4, 6}, {"randp", 0xAD, 129, 1, 4}, {"trand", 0xEC, 161, 9, 5},
    {"oddz", 0x84, 89, 1, 4},   {"odds", 0xAC, 88, 6, 9},   {"dither", 0x06, 31, 5, 8},
    {"dithzr", 0x05, 32, 4, 7}, {"ddithr", 0x04, 25, 2, 5}, {"ratiz", 0x8E, 132, 5, 8},
};

// Shares its indices with kRandom: entry 10, a diamond, belongs to ddithr.
constexpr uint8_t kFrames[] = {':', kDiamond, kDiamond, kDiamond, kDiamond, ':',
                               ':', ':',      ':',      ':',      kDiamond, ':'};

TEST(RandomBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(random_boxes(), kRandom);
    // A fatal failure inside check_family returns only from that helper, so the size is asserted
    // again before the loop indexes the boxes.
    ASSERT_EQ(random_boxes().size(), std::size(kFrames));
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        EXPECT_EQ(random_boxes()[i].frame, kFrames[i]) << kRandom[i].name;
    }
}

// Only the exclusion and limit inputs of xran4 and xran8 start away from 0.
TEST(RandomBoxes, ExclusionAndLimitInputsShowFF) {
    struct Case {
        const char* name;
        const char* labels;  // of the exclusion rows, from box row 4
    };
    for (Case c : {Case{"xran4", "0234"}, Case{"xran8", "01234567"}}) {
        SCOPED_TRACE(c.name);
        const ModuleBox& b = box_named(random_boxes(), c.name);
        EXPECT_EQ(digits(row(b, 3)), "00");  // the clock
        const size_t n = std::strlen(c.labels);
        for (size_t k = 0; k < n; ++k) {
            EXPECT_EQ(row(b, 4 + k).cells[0].ch, uint8_t(c.labels[k]));
            EXPECT_EQ(digits(row(b, 4 + k)), "FF");
        }
        // The limit follows the last exclusion row: 4 labels put it on row 8 for xran4, 8 labels
        // on row 12 for xran8.
        const BoxRow& limit = row(b, 4 + n);
        EXPECT_EQ(limit.cells[0].ch, 0x18);
        EXPECT_EQ(digits(limit), "FF");
        EXPECT_STREQ(limit.help, "Limit input, exclusive (example: 8 will give range of 0-7)");
    }
    for (const ModuleBox& b : random_boxes()) {
        if (std::strcmp(b.name, "xran4") == 0 || std::strcmp(b.name, "xran8") == 0) continue;
        for (const BoxRow& r : b.rows) {
            if (r.cells[1].attr == kConstant) {
                EXPECT_EQ(digits(r), "00") << b.name;
            }
        }
    }
}

TEST(RandomBoxes, LabelsAndLinesOfTrickyRows) {
    const ModuleBox& ratiz = box_named(random_boxes(), "ratiz");
    EXPECT_STREQ(ratiz.title, "ratiz: Interference (\"Schillinger\") pattern dither");
    for (size_t r = 4; r <= 7; ++r) EXPECT_EQ(row(ratiz, r).cells[0].ch, '%');
    EXPECT_STREQ(row(ratiz, 7).help, "dither input for bit 3 (0/+8, msb) of 4-bit (0-15/0F) output");

    const ModuleBox& dither = box_named(random_boxes(), "dither");
    EXPECT_STREQ(row(dither, 4).help, "Dither: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%");

    const ModuleBox& oddz = box_named(random_boxes(), "oddz");
    EXPECT_STREQ(row(oddz, 2).help, "Output: randomly generate 0-7 @ 1:(2,4,8,16,32,64,128,256) odds");
    EXPECT_EQ(row(oddz, 2).cells[0].ch, 0x1B);

    const ModuleBox& trand = box_named(random_boxes(), "trand");
    EXPECT_EQ(row(trand, 3).cells[0].ch, '@');
    EXPECT_EQ(row(trand, 4).cells[0].ch, '!');
    EXPECT_EQ(row(trand, 4).word, 2);

    const ModuleBox& randc = box_named(random_boxes(), "randc");
    EXPECT_EQ(row(randc, 4).cells[0].ch, 'm');
    EXPECT_STREQ(row(randc, 5).help, "Offset input: added to the current output");
}

}  // namespace
