/*
 * Checks the boxes that sort, fold, quantize and calculate with notes. The table test also
 * compares frames, using a second array that runs parallel to the table, and makes sure that
 * constant inputs start at 00. The other test pins labels, help texts and words of rows that are
 * easily mixed up. Rows count from 2, so the first input below an output is row 3.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kNoteMath[] = {
    {"sort", 0x1D, 148, 5, 8}, {"deltat", 0xA6, 30, 4, 7}, {"mul12", 0xF8, 77, 2, 5},
    {"div12", 0xF6, 33, 1, 4}, {"mod12", 0xA2, 73, 2, 5},  {"fold", 0xF4, 40, 3, 6},
    {"quant", 0xFC, 126, 10, 13},
};
// clang-format on

constexpr uint8_t kFrames[] = {':', 0x04, ':', ':', ':', ':', ':'};

TEST(NoteMathBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(note_math_boxes(), kNoteMath);
    // The loop indexes the family, kFrames and kNoteMath with the same i, so the sizes have to
    // agree first, and a new type has to be put at the same place in all three. Index 1 is deltat,
    // the one with frame 0x04.
    ASSERT_EQ(note_math_boxes().size(), std::size(kFrames));
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        EXPECT_EQ(note_math_boxes()[i].frame, kFrames[i]) << kNoteMath[i].name;
        // The loop goes on using the rows after the call's own result is gone, so the boxes must
        // be stored somewhere that outlives the returned list.
        for (const BoxRow& r : note_math_boxes()[i].rows) {
            if (r.cells[1].attr == kConstant) {
                EXPECT_EQ(digits(r), "00") << "no defaults";
            }
        }
    }
}

TEST(NoteMathBoxes, LabelsAndLinesOfTrickyRows) {
    // Label, then line, of deltat's inputs.
    const ModuleBox& deltat = box_named(note_math_boxes(), "deltat");
    const struct {
        uint8_t label;
        const char* help;
    } deltat_rows[] = {
        {0xFB, "Hold input: when non-zero will hold output to zero"},
        {0x7F, "Delta value to test for, compared with delta of last value change"},
        {0x93, "Octave normalize: when nz, input is normalized to octave (0-11)"},
        {0x1A, "Value input: change in this input gets compared with delta input"},
    };
    for (size_t k = 0; k < std::size(deltat_rows); ++k) {
        // Entry 0 is row 3, just below the output, and entry 3 is row 6.
        EXPECT_EQ(row(deltat, 3 + k).cells[0].ch, deltat_rows[k].label);
        EXPECT_STREQ(row(deltat, 3 + k).help, deltat_rows[k].help);
    }
    EXPECT_EQ(row(deltat, 2).cells[0].ch, '=');

    // The output line keeps its wording as the system shows it.
    EXPECT_STREQ(row(box_named(note_math_boxes(), "mul12"), 2).help,
                 "Output input multiplied 12, plus offset");

    const ModuleBox& quant = box_named(note_math_boxes(), "quant");
    EXPECT_EQ(row(quant, 4).cells[0].ch, 0xF6);
    for (size_t k = 0; k < 8; ++k) {
        // Row 5 has label 'a' and word 3, row 12 has 'h' and word 10. The two inputs in rows 3 and
        // 4 come before them.
        EXPECT_EQ(row(quant, 5 + k).cells[0].ch, uint8_t('a' + k));
        EXPECT_EQ(row(quant, 5 + k).word, 3 + k);
    }
    // This is the label that deltat has on its octave input in row 5.
    EXPECT_EQ(row(box_named(note_math_boxes(), "fold"), 4).cells[0].ch, 0x93);
}

}  // namespace
