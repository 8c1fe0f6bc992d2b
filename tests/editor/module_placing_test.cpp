// Taking modules from the palette, dropping, deleting and reviving them by mouse clicks.
#include "editor/calc_order.h"
#include "screen/pending_command.h"
#include "shared/handler_slot.h"
#include "shared/workspace_records.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = '+';    // 6 rows, 3 input words
constexpr uint8_t kAlpha = 0xE0;  // single instance, 14 rows
constexpr uint8_t kNoteo = 0x99;  // 17 rows

using ModulePlacing = WorkPageTest;

TEST_F(ModulePlacing, SixteenPlacementsNumberTheInstancesThenThePaletteRefuses) {
    for (int i = 0; i < 16; ++i) {
        // A box reaches one column to each side of its glyph, so steps of 4 leave one free column
        // between neighbours. The last one, i = 15, has its glyph in column 74 and ends in column
        // 75.
        place(kPlus, 1, 14 + 4 * i, 2);
        const ModuleRecord rec = record_at(1, 14 + 4 * i, 2);
        EXPECT_EQ(rec.instance(), i);
        EXPECT_EQ(rec.calc_index(), i);
        EXPECT_EQ(ch(1, 15 + 4 * i, 2), hex_digit(uint8_t(i))) << "instance character of " << i;
        // After placement i the palette offers instance i + 1 as a hex digit. After instance 15 no
        // digit is left and a star takes its place.
        const char expect_next = i == 15 ? '*' : hex_digit(uint8_t(i + 1));
        EXPECT_EQ(palette_char(kPlus), expect_next) << "after placement " << i;
    }
    EXPECT_EQ(g.calc_count(), 16);
    EXPECT_EQ(g.last_instance(), 15);
    // Module 11 tells the two number forms apart: its instance is a single hex character, while
    // the order row writes the calculation index in three decimal digits. The first digit lies in
    // the frame column and so has the label attribute.
    EXPECT_EQ(text_at(1, 3, 13 + 4 * 11, 3), "011");  // the order number row
    EXPECT_EQ(attr(1, 13 + 4 * 11, 3), kAttrLabel);
    EXPECT_EQ(attr(1, 14 + 4 * 11, 3), kAttrOrder);
    EXPECT_EQ(s.changed & 1, 1);

    take(kPlus);  // "*": nothing to take
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(ps.carrying);
}

TEST_F(ModulePlacing, ASingleInstanceTypeGoesFromDollarToStar) {
    EXPECT_EQ(palette_char(kAlpha), '$');
    place(kAlpha, 2, 30, 3);
    EXPECT_EQ(palette_char(kAlpha), '*');
    // A single-instance type shows the dollar sign in its box where other types show their
    // instance digit; the record still holds instance 0.
    EXPECT_EQ(ch(2, 31, 3), '$');
    const ModuleRecord rec = record_at(2, 30, 3);
    EXPECT_EQ(rec.instance(), 0);
    EXPECT_EQ(rec.word(1), constant_cell(0));
    take(kAlpha);
    EXPECT_FALSE(ps.carrying);
}

TEST_F(ModulePlacing, TheCarriedImageFollowsThePointerAcrossPagesUntilTheDrop) {
    take(kPlus);
    EXPECT_EQ(s.ui_state, kUiCarryNew);
    EXPECT_TRUE(ps.carrying);
    show_page(3);
    move_to(40, 10);
    EXPECT_EQ(ch(3, 40, 10), kPlus);  // the image is drawn under the pointer
    // Picking up and moving add nothing to the calculation order; the module enters it only with
    // the drop.
    EXPECT_TRUE(calc_order().empty());
    click(40, 10);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(ps.carrying);
    EXPECT_EQ(record_at(3, 40, 10).descriptor(), type(kPlus).address());
    // The one module takes slot 0, so the end entry must now stand in slot 1.
    EXPECT_EQ(CalcList(program.ds).slot(1), kEndSlotAddress);
}

TEST_F(ModulePlacing, ADropOverAnotherModulesLabelIsRefusedAndTheCarryGoesOn) {
    place(kPlus, 1, 30, 18);                   // its frame column 29 holds labels, rows 18 to 23
    page(1).set_ch(cell_offset(20, 29), ' ');  // a label that shows a blank still counts
    take(kNoteo);
    show_page(1);
    click(28, 4);  // rows 4 to 20, columns 27 to 29: the last row covers the blank label
    EXPECT_EQ(s.ui_state, kUiCarryNew);
    EXPECT_TRUE(ps.carrying);
    // The refused drop adds no module and does not use up instance 0, so the same carry can be
    // dropped again below.
    EXPECT_EQ(calc_order().size(), 1u);
    EXPECT_EQ(palette_char(kNoteo), '0');
    EXPECT_EQ(s.changed & 1, 1);  // a drop attempt counts as an edit

    // The box now covers columns 26 to 28 and just misses the frame column 29.
    click(27, 4);  // one column further left the box is free
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(calc_order().size(), 2u);
    EXPECT_EQ(palette_char(kNoteo), '1');
}

TEST_F(ModulePlacing, EscapeOrADropOnThePaletteEndsACarryWithoutAChange) {
    place(kPlus, 1, 20, 2);
    // A cancelled carry must not cost record space, so the pointer from before both carries is
    // compared after each of them.
    const uint16_t alloc = g.alloc_pointer();
    for (const bool on_palette : {false, true}) {
        take(kPlus);
        show_page(on_palette ? 0 : 1);
        if (on_palette)
            click(40, 14);
        else
            click(1, 13);  // ESC
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_FALSE(ps.carrying);
        EXPECT_EQ(palette_char(kPlus), '1');
        EXPECT_EQ(g.calc_count(), 1);
        EXPECT_EQ(g.alloc_pointer(), alloc);
        // Instance 1 is the one that was carried; its entry must be empty, since the palette
        // offers it again.
        EXPECT_EQ(type(kPlus).instance(1), 0);
    }
    EXPECT_EQ(ch(1, 24, 2), 0);  // nothing was drawn where the image went
}

TEST_F(ModulePlacing, DeleteKeepsTheRecordAndRevivalResetsItsInputs) {
    for (int i = 0; i < 5; ++i) place(kPlus, 1, 14 + 4 * i, 2);
    const ModuleRecord third = record_at(1, 26, 2);
    ASSERT_EQ(third.instance(), 3);
    // An input, the output and the flags get nonzero values so that the resets checked below can
    // be seen; a record holding zeros would pass without them.
    third.set_word(2, constant_cell(0x44));
    third.set_output(0x21);
    third.set_flags(0x03);

    click(1, 12);  // DEL
    EXPECT_EQ(s.ui_state, kUiDeleteArmed);
    click(26, 2);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(palette_char(kPlus), 'X');
    EXPECT_EQ(type(kPlus).free_instance_mask(), 1u << 3);
    EXPECT_EQ(third.page_segment(), kDeletedPageSegment);
    // Deleting clears bit 0 of the flags and keeps bit 1, so 0x03 becomes 0x02.
    EXPECT_EQ(third.flags(), 0x02);
    // The list does not close up: slot 3 gets another slot address while its record address stays,
    // so later modules keep their calculation indexes.
    EXPECT_EQ(CalcList(program.ds).slot(3), kNextModuleSlotAddress);
    EXPECT_EQ(CalcList(program.ds).record(3), third.address());
    move_to(60, 20);  // the soft cursor off the box
    // OR-ing the three attributes of a row gives 0 only when each is 0, so this checks all 18
    // cells of the box.
    for (int row = 2; row < 8; ++row) EXPECT_EQ(attr(1, 25, row) | attr(1, 26, row) | attr(1, 27, row), 0);
    EXPECT_EQ(attr(1, 0, 12) & kAttrHighlight, 0);  // DEL is dark again

    place(kPlus, 2, 40, 10);  // the pick takes the deleted instance
    EXPECT_EQ(record_at(2, 40, 10).address(), third.address());
    // Revival reuses the record at its old place in the calculation order, so the index stays 3
    // and the count stays 5 instead of growing to 6.
    EXPECT_EQ(third.calc_index(), 3);
    EXPECT_EQ(CalcList(program.ds).slot(3), type(kPlus).calc_slot());
    EXPECT_EQ(third.word(2), constant_cell(0));
    EXPECT_EQ(third.output(), 0);
    EXPECT_EQ(third.flags(), 0x02);
    EXPECT_EQ(ch(2, 41, 10), '3');
    EXPECT_EQ(text_at(2, 11, 39, 3), "003");
    EXPECT_EQ(palette_char(kPlus), '5');
    EXPECT_EQ(g.calc_count(), 5);
}

TEST_F(ModulePlacing, RevivalTakesTheLowestDeletedInstanceFirst) {
    for (int i = 0; i < 5; ++i) place(kPlus, 1, 14 + 4 * i, 2);
    // Instance 3 is deleted before instance 1, so a revival in order of deletion would bring back
    // 3 first and fail below.
    for (int column : {26, 18}) {  // instances 3 and 1
        click(1, 12);
        click(column, 2);
    }
    EXPECT_EQ(palette_char(kPlus), 'X');
    place(kPlus, 1, 14, 12);
    EXPECT_EQ(record_at(1, 14, 12).instance(), 1);
    EXPECT_EQ(palette_char(kPlus), 'X');  // instance 3 still waits
    EXPECT_EQ(ch(1, 15, 12), '1');
    place(kPlus, 1, 22, 12);
    EXPECT_EQ(record_at(1, 22, 12).instance(), 3);
    EXPECT_EQ(palette_char(kPlus), '5');
}

TEST_F(ModulePlacing, ArmedDeleteStaysArmedOnThePaletteOrALabel) {
    place(kPlus, 1, 20, 2);
    click(1, 12);
    show_page(0);
    const auto [c, r] = palette_entry(kPlus);
    // Without an armed delete this click would pick up a module; here it must not replace the
    // pending command.
    click(c, r);
    EXPECT_EQ(s.ui_state, kUiDeleteArmed);
    show_page(1);
    click(19, 3);   // the order row's label cell
    click(40, 15);  // empty space
    EXPECT_EQ(s.ui_state, kUiDeleteArmed);
    EXPECT_EQ(record_at(1, 20, 2).page_segment(), page_segment(1));
    click(21, 4);  // the output digits are a module cell: the module goes
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(type(kPlus).free_instance_mask(), 1u);
}

TEST_F(ModulePlacing, AFullWorkSpaceRefusesThePick) {
    struct Case {
        const char* what;
        uint16_t calc_count;
        uint16_t alloc_pointer;
    };
    // Each case reaches one limit and leaves the other far off, so the refusal can come only from
    // the limit under test. Setting the globals directly avoids placing 1023 modules.
    const Case cases[] = {
        {"1023 modules", kMaxModules, kRecordArea},
        {"no room for the record", 0, uint16_t(kRecordAreaEnd - 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.set_calc_count(c.calc_count);
        g.set_alloc_pointer(c.alloc_pointer);
        take(kPlus);
        EXPECT_FALSE(ps.carrying);
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_EQ(palette_char(kPlus), '0');
    }
}

}  // namespace
}  // namespace zun::test
