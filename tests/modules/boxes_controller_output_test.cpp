/*
 * Checks the boxes that send MIDI controllers and program changes, together with mapo, which edits
 * the controller numbers. The table test takes the family as a whole; the others pin single rows
 * that have to agree with something outside the box, such as the order of the controller map or
 * the constants of the first run. Boxes are found by type code with box_of(), and their rows count
 * from 2. Wherever a test here checks a word, it is the row number minus 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kTypes[] = {
    {"chanl", 0x9A, 15, 20, 17, 183, 0x07}, {"chanz", 0x75, 82, 18, 12, 184, 0x07},
    {"chans", 0x55, 16, 12, 12, 184, 0x07}, {"ctrlo", 0x1B, 24, 3, 5, 0, ':'},
    {"patcho", 0x9E, 95, 2, 5, 0, ':'},     {"mapo", 0x81, 62, 8, 10, 185, ':'},
};

TEST(ControllerOutputBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(controller_output_boxes(), kTypes);
}

// chanl sends ControllerMap entry k for row 6 + k and mapo edits entry k in row 2 + k: both
// boxes must list the controllers in the map's order.
TEST(ControllerOutputBoxes, ControllerRowsFollowTheMapOrder) {
    struct Entry {
        uint8_t label;
        const char* mapo_help;
    };
    // The position in this array is what ties the two boxes together: entry 0, Volume, is row 6 of
    // chanl and row 2 with word 1 of mapo; entry 7 is row 13 of chanl and row 9 with word 8 of
    // mapo. Reordering one box alone would let the user edit one controller number and have
    // another one sent.
    const Entry map[] = {
        {'V', "Volume: default = 7"},
        {'P', "Pan: default = 0A/10"},
        {'A', "Control change A: default = 1 (Modulation Wheel)"},
        {'B', "Control change B: default = 2 (Breath control)"},
        {'C', "Control change C: default = 4 (Foot controller)"},
        {'D', "Control change D: default = 5 (Portamento time)"},
        {'1', "Control switch 1: default = 41h/65d (Portamento switch)"},
        {'2', "Control switch 2: default = 42h/66d (Sustain switch)"},
    };
    const ModuleBox& chanl = box_of(controller_output_boxes(), 0x9A);
    const ModuleBox& mapo = box_of(controller_output_boxes(), 0x81);
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        EXPECT_EQ(row(chanl, 6 + k).cells[0].ch, map[k].label);
        // The digits of chanl are left out here because they differ from row to row, V showing 63
        // and P 3F; StripsShowTheirDefaults compares some of them. The mapo rows all show 00 and
        // are compared whole.
        EXPECT_EQ(row(chanl, 6 + k).cells[1].attr, 0x01);
        expect_cells(row(mapo, 2 + k), {map[k].label, 0x06, '0', '0', 0x05});
        EXPECT_EQ(row(mapo, 2 + k).word, k + 1);
        EXPECT_STREQ(row(mapo, 2 + k).help, map[k].mapo_help);
    }
    // Row 12 is map entry 6, the one labelled '1'. The 65 in this line is the decimal form of the
    // 41h in mapo's line for the same switch.
    EXPECT_STREQ(row(chanl, 12).help, "Control Switch (65=Porta Swch), remappable, 0-nz, > 7F inhibits");
}

// The first run stores these constants "that the template already shows".
TEST(ControllerOutputBoxes, StripsShowTheirDefaults) {
    struct Case {
        uint8_t code;
        size_t row;
        uint8_t label;
        const char* shown;
    };
    const Case cases[] = {
        {0x9A, 5, 'b', "80"}, {0x9A, 6, 'V', "63"}, {0x9A, 7, 'P', "3F"}, {0x9A, 8, 'A', "00"},
        {0x75, 5, 'b', "80"}, {0x75, 6, 'M', "00"}, {0x75, 7, 'V', "63"}, {0x75, 8, 'P', "3F"},
        {0x55, 5, 'b', "80"}, {0x55, 7, 'V', "63"}, {0x55, 8, 'P', "3F"}, {0x55, 9, 'p', "00"},
    };
    for (const Case& c : cases) {
        // The code is printed in decimal, so a failure for 0x9A reads 154, one for 0x75 reads 117
        // and one for 0x55 reads 85.
        SCOPED_TRACE(std::to_string(c.code) + " row " + std::to_string(c.row));
        const BoxRow& r = row(box_of(controller_output_boxes(), c.code), c.row);
        EXPECT_EQ(r.cells[0].ch, c.label);
        EXPECT_EQ(digits(r), c.shown);
    }
}

TEST(ControllerOutputBoxes, ProgramRowsEndTheStrips) {
    struct Case {
        uint8_t code;
        size_t value_row;
        uint8_t value_word;
        uint8_t arrow_word;
    };
    // The arrows step the copy in the value word; their own word is unused.
    const Case cases[] = {{0x9A, 15, 14, 15}, {0x75, 10, 9, 10}, {0x55, 10, 9, 10}};
    for (const Case& c : cases) {
        const ModuleBox& box = box_of(controller_output_boxes(), c.code);
        SCOPED_TRACE(box.name);
        // A box with n rows ends at row n + 1, so a size equal to value_row puts the arrows last:
        // chanl has 15 rows, the value in row 15 and the arrows in row 16. A failed ASSERT leaves
        // the whole test, so the remaining boxes and the offset row are then not looked at.
        ASSERT_EQ(box.rows.size(), c.value_row) << "the arrows are the last row";
        expect_cells(row(box, c.value_row), {0x9E, 0x06, '0', '0', 0x05});
        // The arrow characters 0x1E and 0x1F stand where the row above has its two digits; label
        // and attributes are the same in both rows.
        expect_cells(row(box, c.value_row + 1), {0x9E, 0x06, 0x1E, 0x1F, 0x05});
        EXPECT_EQ(row(box, c.value_row).word, c.value_word);
        EXPECT_EQ(row(box, c.value_row + 1).word, c.arrow_word);
        EXPECT_STREQ(row(box, c.value_row).help, "Autoprogrammed MIDI Program Change input");
        EXPECT_STREQ(row(box, c.value_row + 1).help,
                     "UP/Down switch for autoprogrammed Program Change input above");
    }
    // The offset row sits just above chanl's program value and has the same label, but its digits
    // carry 0x01 where the value row has 0x05.
    const BoxRow& offset = row(box_of(controller_output_boxes(), 0x9A), 14);
    expect_cells(offset, {0x9E, 0x06, '0', '0', 0x01});
    EXPECT_EQ(offset.word, 13);
}

TEST(ControllerOutputBoxes, SingleMessageOutputsAndTitles) {
    const ModuleBox& ctrlo = box_of(controller_output_boxes(), 0x1B);
    expect_cells(row(ctrlo, 2), {'c', 0x06, '0', '0', 0x01});  // no output row
    EXPECT_STREQ(row(ctrlo, 2).help, "MIDI channel number (0-1F = 1-32)");
    EXPECT_STREQ(row(ctrlo, 4).help, "Control change value to send");
    const ModuleBox& patcho = box_of(controller_output_boxes(), 0x9E);
    // In patcho row 2 is the output, which leaves rows 3 and 4 for inputs, while ctrlo starts its
    // inputs in row 2 already.
    expect_cells(row(patcho, 2), {0x1B, 0x06, '0', '0', 0x03});
    EXPECT_STREQ(row(patcho, 4).help, "Program change input: any change sends value to MIDI");

    EXPECT_STREQ(box_of(controller_output_boxes(), 0x9A).title,
                 "chanl: MIDI Control Output: control values mapped with \"mapo\" mod");
    EXPECT_STREQ(box_of(controller_output_boxes(), 0x81).title,
                 "mapo: Remap MIDI control change numbers for \"chanl\" module");
    EXPECT_STREQ(box_of(controller_output_boxes(), 0x55).title,
                 "chans: MIDI Control Output with fixed Control Change numbers");
}

}  // namespace
