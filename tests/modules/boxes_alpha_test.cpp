/*
 * Holds the single alpha box against its type figures, then pins by hand what its input rows show
 * at the start and how the headroom row differs from them.
 */
#include <gtest/gtest.h>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kAlpha[] = {{"alpha", 0xE0, 3, 12, 14}};

TEST(AlphaBox, MatchesTheTypeTableAndTheRowRules) { check_family(alpha_boxes(), kAlpha); }

TEST(AlphaBox, InputsShowTheTimeSignatureAndTempoDefaults) {
    const ModuleBox& a = alpha_boxes()[0];
    EXPECT_EQ(a.frame, ':');
    // Rows 3 to 12 are inputs 1 to 10; only beats, note value and tempo start non-zero.
    const char* want[] = {"00", "00", "00", "00", "04", "08", "78", "00", "00", "00"};
    // The list starts at row 3, so row r is compared with want[r - 3] while its word is r - 2: row
    // 9 must show 78 and carry word 7.
    for (size_t r = 3; r <= 12; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(row(a, r).word, r - 2);
        EXPECT_EQ(digits(row(a, r)), want[r - 3]);
    }
    EXPECT_EQ(row(a, 7).cells[0].ch, 0x7C);
    EXPECT_EQ(row(a, 9).cells[0].ch, 0x04);
    EXPECT_STREQ(row(a, 9).help, "Tempo in qtr notes; inaccurate if headroom readout below hilites");
}

TEST(AlphaBox, HeadroomRowIsALabelReadoutWithoutWordOrLine) {
    const BoxRow& h = row(alpha_boxes()[0], 13);
    EXPECT_EQ(h.cells[0].ch, 0xFE);
    EXPECT_EQ(digits(h), "10");
    // The digits have the label's attribute 06 too, not the 01 that marks an input.
    for (const TemplateCell& c : h.cells) EXPECT_EQ(c.attr, 0x06);
    EXPECT_EQ(h.word, 0);
    EXPECT_EQ(h.help, nullptr);
}

}  // namespace
