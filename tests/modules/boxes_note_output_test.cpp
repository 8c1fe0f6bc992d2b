/*
 * Checks the two note output boxes, noteo with four note slots and noteo2 with eight. The slot
 * test computes row numbers from the slot number, because the handlers find the labels to light in
 * the same way. The other tests pin the autoprogrammed rows at the end of each box and the help
 * lines of the channel, mute and offset rows. Boxes are found by type code and rows count from 2.
 * Where a row has a word of its own here, it is the row number minus 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kTypes[] = {
    {"noteo", 0x99, 81, 18, 17, 187, 0x07, rows_mask({4, 6, 8, 10})},
    {"noteo2", 0x93, 83, 30, 25, 186, 0x07, rows_mask({4, 6, 8, 10, 12, 14, 16, 18}),
     rows_mask({24})},
};
// clang-format on

TEST(NoteOutputBoxes, MatchTheTypeTableAndTheRowRules) { check_family(note_output_boxes(), kTypes); }

// The handlers light the label of note row 2k + 2 and velocity row 2k + 3 of slot k, so each
// slot's pair must sit there with its own glyphs.
TEST(NoteOutputBoxes, SlotRowsPairNoteAndVelocity) {
    // Slot 1 is rows 4 and 5 and slot 4 is rows 10 and 11 in both boxes; noteo2 goes on to slot 8
    // in rows 18 and 19. The note rows, 4, 6, 8 and so on, are also the ones listed in the first
    // rows_mask() of the table.
    const ModuleBox& noteo = box_of(note_output_boxes(), 0x99);
    const ModuleBox& noteo2 = box_of(note_output_boxes(), 0x93);
    const char* velocity = "Note velocity: Non-zero also sends note value above; 0=note off";
    for (size_t k = 1; k <= 8; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // In noteo2 the label tells which channel a slot plays on: slots 1 to 4 use the base
        // channel and 0x0D, slots 5 to 8 the next channel and 0x0E.
        const uint8_t velocity_label = k <= 4 ? 0x0D : 0x0E;
        // noteo ends its slots at 4; for a higher k the computed rows belong to its offsets and
        // autoprogrammed inputs.
        if (k <= 4) {
            // The note label has attribute 0x0C and the velocity label 0x06, so the two rows of a
            // slot differ in more than their glyph.
            expect_cells(row(noteo, 2 * k + 2), {0xF0, 0x0C, '0', '0', 0x01});
            expect_cells(row(noteo, 2 * k + 3), {0x0D, 0x06, '0', '0', 0x01});
            EXPECT_STREQ(row(noteo, 2 * k + 2).help,
                         "Note value input: active if highlighted; range of 0-7F");
            EXPECT_STREQ(row(noteo, 2 * k + 3).help, velocity);
        }
        expect_cells(row(noteo2, 2 * k + 2), {0xF0, 0x0C, '0', '0', 0x01});
        expect_cells(row(noteo2, 2 * k + 3), {velocity_label, 0x06, '0', '0', 0x01});
        EXPECT_STREQ(row(noteo2, 2 * k + 2).help,
                     k <= 4 ? "Base Note value input: active if highlighted; range of 0-7F"
                            : "Base+1 Note value input: active if highlighted; range of 0-7F");
        EXPECT_STREQ(row(noteo2, 2 * k + 3).help, velocity);
    }
}

TEST(NoteOutputBoxes, AutoprogrammedRowsCloseTheBox) {
    struct Case {
        uint8_t code;
        size_t row;
        // Whole rows are compared, since the transpose row shows "30" as its start value and the
        // enable rows show the two arrow characters in place of digits.
        Cells cells;
        uint8_t word;
        const char* help;
    };
    // clang-format off
    const Case cases[] = {
        {0x99, 15, {'t', 0x06, '3', '0', 0x05}, 14,
         "Autoprogrammed transpose offset: added to all note input values"},
        {0x99, 16, {0x0D, 0x06, 0x1E, 0x1F, 0x05}, 15,
         "Autoprogrammed note enable: activates (hilites) note inputs"},
        {0x93, 22, {'t', 0x06, '3', '0', 0x05}, 21,
         "Autoprogrammed transpose offset: added to all note input values"},
        {0x93, 23, {0x0D, 0x06, 0x1E, 0x1F, 0x05}, 22,
         "Base Autoprogrammed note enable: activates (hilites) note inputs"},
        // The high-nibble arrows have no word of their own.
        {0x93, 24, {0x0E, 0x06, 0x1E, 0x1F, 0x05}, 0,
         "Base+1 Autoprogrammed note enable: active note inputs hilited"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The row number alone identifies the case, as no row occurs twice in the list: 15 and 16
        // are noteo, 22 to 24 are noteo2.
        SCOPED_TRACE("row " + std::to_string(c.row));
        const BoxRow& r = row(box_of(note_output_boxes(), c.code), c.row);
        expect_cells(r, c.cells);
        // Row 15 has word 14 and row 23 has word 22, but row 24 has 0, the value that stands for
        // no word. Numbering it on to 23 would break this case.
        EXPECT_EQ(r.word, c.word);
        EXPECT_STREQ(r.help, c.help);
    }
}

TEST(NoteOutputBoxes, OffsetRowsKeepTheirRecordedLines) {
    const ModuleBox& noteo = box_of(note_output_boxes(), 0x99);
    EXPECT_STREQ(row(noteo, 2).help, "MIDI channel number (0-1F = 1-32); defaults to module number");
    EXPECT_STREQ(row(noteo, 3).help, "Mute switch input: 0-F for group A; 10-1F for group B");
    EXPECT_EQ(row(noteo, 3).cells[0].ch, 0xE8);
    // The value FF is special in this row: it holds back the note-off message instead of setting
    // its release value.
    EXPECT_STREQ(row(noteo, 13).help, "Release ofst: sent with note-off messages; FF inhibits note-off");
    const ModuleBox& noteo2 = box_of(note_output_boxes(), 0x93);
    EXPECT_STREQ(row(noteo2, 2).help, "Base MIDI channel number (0-1F = 1-32); defaults to module number");
    // Row 20 is the transpose of slots 1-4 but its record holds the velocity-offset line.
    EXPECT_EQ(row(noteo2, 20).cells[0].ch, 't');
    EXPECT_STREQ(row(noteo2, 20).help, "Velocity offset: added to all non-zero velocity input values");
    // Row 21 carries the transpose line for slots 5 to 8, so rows 20 and 21 have different texts
    // and are checked one by one.
    EXPECT_STREQ(row(noteo2, 21).help, "Transpose offset: added to all note input values");
    EXPECT_STREQ(noteo2.title, "noteo2: Dual channel Note Output: uses base & base+1 channels");
}

}  // namespace
