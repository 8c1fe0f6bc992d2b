/*
 * Checks the boxes that show values on the screen: meters, gate lamps, and decimal and note
 * readouts. Besides the table check, the tests go through the rows that only display something,
 * which carry word 0 or have no help line, and make sure that the inputs next to them still have
 * the right word. Row numbers start at 2, as elsewhere in the box checks. Expected labels and
 * digits are mostly computed from the row number instead of being listed.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kDisplays[] = {
    {"gout", 0xFE, 42, 9, 11},    {"gatel", 0x3B, 41, 1, 11}, {"imeter", 0x97, 47, 3, 13},
    {"emeter", 0x96, 35, 3, 13},  {"decin", 0x01, 27, 1, 5},  {"decim", 0x2E, 26, 1, 4},
    {"noter", 0xD5, 84, 1, 4},
};
// clang-format on

// The meters' top step is a red readout, one of the common row forms; MeterRows checks the
// steps themselves.
TEST(DisplayBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(display_boxes(), kDisplays);
    for (const ModuleBox& b : display_boxes()) EXPECT_EQ(b.frame, ':') << b.name;
}

TEST(DisplayBoxes, MeterRows) {
    struct Case {
        const char* name;
        uint8_t scale_label;
    };
    for (Case c : {Case{"imeter", '%'}, Case{"emeter", '*'}}) {
        SCOPED_TRACE(c.name);
        const ModuleBox& m = box_named(display_boxes(), c.name);
        EXPECT_EQ(row(m, 2).cells[0].ch, 'l');
        EXPECT_EQ(row(m, 3).cells[0].ch, 'r');
        EXPECT_EQ(row(m, 4).cells[0].ch, c.scale_label);
        for (size_t r = 5; r <= 12; ++r) {
            SCOPED_TRACE(r);
            const BoxRow& step = row(m, r);
            // The level falls as the row number rises, and both digits are the same: row 5 gives
            // '0' + 8 and so "88", row 12 gives "11". The formula yields a digit for r from 4 to
            // 13, which covers the loop.
            const std::string level(2, char('0' + 13 - r));
            EXPECT_EQ(step.cells[0].ch, 0xF9);
            EXPECT_EQ(step.cells[0].attr, kLabel);
            EXPECT_EQ(digits(step), level);
            // Row 5 is the top step, the red one; the seven steps below it use the ordinary label
            // attribute for their digits.
            const uint8_t attr = r == 5 ? 0x04 : kLabel;
            EXPECT_EQ(step.cells[1].attr, attr);
            EXPECT_EQ(step.cells[2].attr, attr);
            EXPECT_EQ(step.word, 0);
            EXPECT_EQ(step.help, nullptr);
        }
    }
}

TEST(DisplayBoxes, GatelHasBitLampsAndNoOutputRow) {
    const ModuleBox& g = box_named(display_boxes(), "gatel");
    EXPECT_EQ(row(g, 2).cells[1].attr, kConstant);
    EXPECT_EQ(row(g, 2).word, 1);
    for (size_t k = 0; k < 8; ++k) {
        const BoxRow& lamp = row(g, 3 + k);
        EXPECT_EQ(lamp.cells[0].ch, 0x04);
        EXPECT_EQ(lamp.cells[1].ch, '-');
        // Lamp k shows a dash and its bit number: row 3 reads "-0" and row 10 reads "-7". The
        // three cells are tested one by one because here the label attribute covers the digits
        // too.
        EXPECT_EQ(lamp.cells[2].ch, '0' + k);
        for (const TemplateCell& c : lamp.cells) EXPECT_EQ(c.attr, kLabel);
        EXPECT_EQ(lamp.help, nullptr);
    }
    const ModuleBox& gout = box_named(display_boxes(), "gout");
    // In gout the bit number is the label itself, in column 0, while gatel has it in the last
    // column.
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(row(gout, 3 + k).cells[0].ch, '0' + k);
}

TEST(DisplayBoxes, DecimalAndNoteReadouts) {
    struct Case {
        const char* name;
        size_t readout_row;
        size_t input_row;
        const char* readout_help;  // nullptr: the blank line
    };
    const Case cases[] = {
        {"decin", 3, 4, "Decimal Readout"},
        {"decim", 2, 3, nullptr},
        {"noter", 2, 3, "Value input: any value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleBox& b = box_named(display_boxes(), c.name);
        const BoxRow& readout = row(b, c.readout_row);
        for (const TemplateCell& cell : readout.cells) {
            EXPECT_EQ(cell.ch, '0');
            EXPECT_EQ(cell.attr, kLabel);
        }
        EXPECT_EQ(readout.word, 0);
        // A missing help line has to be a null pointer; an empty string would fail here.
        if (c.readout_help == nullptr) {
            EXPECT_EQ(readout.help, nullptr);
        } else {
            EXPECT_STREQ(readout.help, c.readout_help);
        }
        // The input has word 1 whether it is in row 4, as in decin, or in row 3, as in decim and
        // noter, since a readout uses up no word.
        EXPECT_EQ(row(b, c.input_row).word, 1);
        EXPECT_EQ(row(b, c.input_row).cells[0].ch, 0x1A);
    }
    EXPECT_EQ(row(box_named(display_boxes(), "decin"), 2).cells[1].attr, kOutput);
}

}  // namespace
