/*
 * Checks the speaker, pad and sticky-note boxes, with their click slots and frames listed in the
 * figures as well. check_family applies the row rules but leaves the word of each pad, arrow pair
 * or button named in a mask to this file. The second test supplies that missing check by requiring
 * word 0 on those rows, and the third pins down cells and help lines of the remaining ones. Boxes
 * are found by code here, not by name.
 */
#include <gtest/gtest.h>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// After the row count come click slot, frame, red labels and named_word_rows. Click slot 0 for
// bopo demands a box without magenta cells; a non-zero slot demands at least one. The masks use
// on-screen rows: without its bit 4, the arrows of pushc would have to act on word 2, because the
// magenta rule counts rows 1 and 3.
constexpr TypeFigures kTypes[] = {
    {"bopo", 0x0F, 12, 3, 4, 0, ':'},
    {"pusha", 0xE3, 122, 0, 4, 194, 0x04, 0, rows_mask({3})},
    {"pushb", 0x09, 123, 0, 4, 195, 0x04, 0, rows_mask({3})},
    {"pushc", 0x12, 124, 1, 5, 196, ':', 0, rows_mask({4})},
    {"stikya", 0xB0, 150, 2, 3, 198, 0x04, 0, rows_mask({2})},
    {"stikyb", 0xB1, 151, 2, 3, 199, 0x04, 0, rows_mask({2})},
    {"stikyc", 0xB2, 152, 2, 3, 200, 0x04, 0, rows_mask({2})},
};

TEST(SpeakerPadNoteBoxes, MatchTheTypeTableAndTheRowRules) { check_family(speaker_pad_note_boxes(), kTypes); }

// The editor tells a pad (B0h) from a sticky-note button (B1h) by the first cell, and only
// the button leaves the work space unchanged; the pads act on the output, not on a word.
TEST(SpeakerPadNoteBoxes, PadsAndButtonsUseNoWord) {
    struct Case {
        uint8_t code;
        size_t row;
        Cells cells;
        const char* help;
    };
    const char* sticky = "click to pop up; type & use cursor keys; click-drag to reposition";
    // clang-format off
    const Case cases[] = {
        {0xE3, 3, {0x09, 0x06, 0xB0, 0xB0, 0x05}, "Click to trigger - not autosaved"},
        {0x09, 3, {0x09, 0x06, 0xB0, 0xB0, 0x05}, "Click to trigger - not autosaved"},
        {0x12, 4, {0x09, 0x06, 0x1E, 0x1F, 0x05},
         "Click uparrow to inc, downarrow to dec - not autosaved"},
        {0xB0, 2, {'a', 0x06, 0xB1, 0xB1, 0x05}, sticky},
        {0xB1, 2, {'b', 0x06, 0xB1, 0xB1, 0x05}, sticky},
        {0xB2, 2, {'c', 0x06, 0xB1, 0xB1, 0x05}, sticky},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ModuleBox& box = box_of(speaker_pad_note_boxes(), c.code);
        SCOPED_TRACE(box.name);
        expect_cells(row(box, c.row), c.cells);
        EXPECT_EQ(row(box, c.row).word, 0);
        EXPECT_STREQ(row(box, c.row).help, c.help);
    }
}

TEST(SpeakerPadNoteBoxes, RowsKeepTheirLines) {
    const ModuleBox& pushc = box_of(speaker_pad_note_boxes(), 0x12);
    expect_cells(row(pushc, 2), {0x1B, 0x06, '0', '0', 0x03});
    expect_cells(row(pushc, 3), {'#', 0x06, '0', '0', 0x05});
    // This row shows a magenta value and has no mask bit, so the magenta rule holds: row 1 counts,
    // the output in row 2 does not, which gives word 1.
    EXPECT_EQ(row(pushc, 3).word, 1);
    EXPECT_STREQ(row(pushc, 3).help, "Value input (output starts with this value)");
    EXPECT_STREQ(row(pushc, 2).help, "Output (0 to 1 or 1 to zero; reverses prior output value)");

    const ModuleBox& bopo = box_of(speaker_pad_note_boxes(), 0x0F);
    // There is no output row in this box. Both rows are constants, so the input run starts at row
    // 2 and the rule gives words 1 and 2.
    expect_cells(row(bopo, 2), {0x03, 0x06, '0', '0', 0x01});
    expect_cells(row(bopo, 3), {0x1A, 0x06, '0', '0', 0x01});
    EXPECT_STREQ(row(bopo, 2).help, "nz causes tone to sound, 0 shuts it off");

    EXPECT_STREQ(row(box_of(speaker_pad_note_boxes(), 0x09), 2).help,
                 "Output (0 to 1 to 0; pulse lasts one calculation cycle)");
    EXPECT_STREQ(box_of(speaker_pad_note_boxes(), 0xB1).title, "stikyb: medium \"stickey note\" message box");
    EXPECT_STREQ(box_of(speaker_pad_note_boxes(), 0xE3).title,
                 "pusha: click on input pad, output 0 to 1 (or 1 to 0)");
}

}  // namespace
