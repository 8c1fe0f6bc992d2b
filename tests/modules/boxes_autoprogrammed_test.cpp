/*
 * Checks the boxes of the autoprogrammed types in two layers. check_family holds the whole table
 * against kTypes, and the other tests then look up single boxes by code and compare the cells,
 * words and help texts that the click handlers depend on. Rows are counted as on screen, so the
 * first value or input of a box is row 3. The tests share only constant tables and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kTypes[] = {
    {"pcouta", 0x41, 96, 1, 4, 188, ':'},  {"pcoutb", 0x42, 97, 1, 4, 188, ':'},
    {"pcoutc", 0x43, 98, 1, 4, 188, ':'},  {"pcoutd", 0x44, 99, 1, 4, 188, ':'},
    {"pcoute", 0x45, 100, 1, 5, 188, ':', 0, rows_mask({4})}, {"pcoutf", 0x46, 101, 1, 5, 188, ':', 0, rows_mask({4})},
    {"pcoutg", 0x47, 102, 1, 5, 189, ':'}, {"pcouth", 0x48, 103, 1, 5, 189, ':'},
    {"pcoutw", 0x57, 104, 5, 5, 191, ':'}, {"pcoutx", 0x58, 105, 5, 5, 191, ':'},
    {"pcouty", 0x59, 106, 5, 5, 191, ':'}, {"pcoutz", 0x5A, 107, 5, 5, 191, ':'},
    {"psadde", 0x65, 114, 5, 8, 190, ':'}, {"psaddf", 0x66, 115, 5, 8, 190, ':'},
    {"psaddg", 0x67, 116, 3, 6, 197, ':'}, {"psaddh", 0x68, 117, 3, 6, 197, ':'},
};
// clang-format on

TEST(AutoprogrammedBoxes, MatchTheTypeTableAndTheRowRules) { check_family(autoprogrammed_boxes(), kTypes); }

// The click handlers step the value of the word the type names, which for pcoute and pcoutf
// is the value word of the magenta row above, not the word the arrow row stands on.
TEST(AutoprogrammedBoxes, ArrowsStepTheNamedWord) {
    struct Case {
        uint8_t code;
        size_t row;
        uint8_t word;
        const char* help;
    };
    // In the adders the arrow row follows the inputs and has the next word: psadde has inputs in
    // rows 3 to 6 on words 1 to 4, so its row 7 carries word 5. In pcoute row 4 would be word 2 by
    // that count, but it must name word 1, the value shown in row 3.
    const Case cases[] = {
        {0x45, 4, 1, "UP/Down stepper increments/decrements autoprogrammed value"},
        {0x46, 4, 1, "UP/Down stepper increments/decrements autoprogrammed value"},
        {0x65, 7, 5, "Up/Down Switch: autoprogrammed switch to control inputs"},
        {0x66, 7, 5, "Up/Down Switch: autoprogrammed switch to control inputs"},
        {0x67, 5, 3, "Up/Down Switch: autoprogrammed switch to control inputs"},
        {0x68, 5, 3, "Up/Down Switch: autoprogrammed switch to control inputs"},
    };
    for (const Case& c : cases) {
        const ModuleBox& box = box_of(autoprogrammed_boxes(), c.code);
        SCOPED_TRACE(box.name);
        const BoxRow& r = row(box, c.row);
        expect_cells(r, {0x09, 0x06, 0x1E, 0x1F, 0x05});
        EXPECT_EQ(r.word, c.word);
        EXPECT_STREQ(r.help, c.help);
    }
}

// The handlers show the values in these rows; a value row on the wrong word would show one
// value and drag another.
TEST(AutoprogrammedBoxes, MagentaValuesSitWhereTheHandlersWriteThem) {
    // The range takes in pcoute and pcoutf, whose row 3 must match that of the four plain types
    // although an arrow row follows it.
    for (uint8_t code = 0x41; code <= 0x46; ++code) {
        const BoxRow& r = row(box_of(autoprogrammed_boxes(), code), 3);
        expect_cells(r, {'#', 0x06, '0', '0', 0x05});
        EXPECT_EQ(r.word, 1);
        EXPECT_STREQ(r.help, "Magenta (manual) input sets autoprogram value");
    }
    // These two scale an input, so row 3 is a wired input with attribute 01 and the magenta value
    // moves down to row 4.
    for (uint8_t code : std::initializer_list<uint8_t>{0x47, 0x48}) {
        const ModuleBox& box = box_of(autoprogrammed_boxes(), code);
        expect_cells(row(box, 3), {0x1A, 0x06, '0', '0', 0x01});
        EXPECT_STREQ(row(box, 3).help, "Value input: any value");
        expect_cells(row(box, 4), {'%', 0x06, '0', '0', 0x05});
        // The row carries the kSpareWord marker instead of a word number, so a test for a plain
        // number such as 2 would fail here even where the marker is resolved to that word.
        EXPECT_EQ(row(box, 4).word, kSpareWord);
        EXPECT_STREQ(row(box, 4).help, "Scale: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%");
    }
    // Target and slew time are two separate magenta values, so each row needs its own word: 1 for
    // the target in row 3 and 2 for the time in row 4.
    for (uint8_t code = 0x57; code <= 0x5A; ++code) {
        const ModuleBox& box = box_of(autoprogrammed_boxes(), code);
        expect_cells(row(box, 3), {'#', 0x06, '0', '0', 0x05});
        expect_cells(row(box, 4), {'s', 0x06, '0', '0', 0x05});
        EXPECT_EQ(row(box, 3).word, 1);
        EXPECT_EQ(row(box, 4).word, 2);
        EXPECT_STREQ(row(box, 3).help, "Magenta (manual) input sets autoprogramed slew target value");
        EXPECT_STREQ(row(box, 4).help, "Magenta (manual) input sets autoprogramed slew time; 0=no slew");
    }
}

// psadde lights the label of row 3 + k for switch bit k, so the inputs must be rows 3 on.
TEST(AutoprogrammedBoxes, AdderInputsFollowTheOutput) {
    for (uint8_t code : std::initializer_list<uint8_t>{0x65, 0x66, 0x67, 0x68}) {
        const ModuleBox& box = box_of(autoprogrammed_boxes(), code);
        SCOPED_TRACE(box.name);
        expect_cells(row(box, 2), {0x1B, 0x06, '0', '0', 0x03});
        EXPECT_STREQ(row(box, 2).help, "Output: Sum of all switched (highlighted) inputs");
        // Codes 65 and 66 have four inputs in rows 3 to 6, codes 67 and 68 two in rows 3 and 4.
        // That leaves rows 7 and 5 for the arrows, as the arrow test expects, so a change to the
        // input count has to be made in both tests.
        const size_t inputs = code <= 0x66 ? 4 : 2;
        for (size_t k = 0; k < inputs; ++k) {
            expect_cells(row(box, 3 + k), {'+', 0x06, '0', '0', 0x01});
            EXPECT_STREQ(row(box, 3 + k).help, "Value input: added to output when highlighted");
        }
    }
}

// Types of one group have nearly the same rows, so a title copied from a sibling would be easy to
// miss. One type is sampled from each group except the four-input adders.
TEST(AutoprogrammedBoxes, TitlesNameTheirOwnType) {
    EXPECT_STREQ(box_of(autoprogrammed_boxes(), 0x43).title, "pcoutc: Autoprogrammed value");
    EXPECT_STREQ(box_of(autoprogrammed_boxes(), 0x46).title,
                 "pcoutf: Autoprogrammed value with up/down stepper");
    EXPECT_STREQ(box_of(autoprogrammed_boxes(), 0x48).title,
                 "pcouth: Autoprogrammed scale of an input value");
    EXPECT_STREQ(box_of(autoprogrammed_boxes(), 0x59).title,
                 "pcouty: Autoprogrammed slew triggered by a.p. value change");
    EXPECT_STREQ(box_of(autoprogrammed_boxes(), 0x67).title,
                 "psaddg: Autoprogrammed Adder Switch with 2 inputs");
}

}  // namespace
