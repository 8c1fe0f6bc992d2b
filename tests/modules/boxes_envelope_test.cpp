/*
 * Checks the boxes of the envelope and slew types against their table, the defaults that the first
 * run stores, and the exact help texts. Boxes are looked up by type code instead of name, because
 * two types share the name "envm" and differ only by code, 0x6D for the fast one and 0x6E for the
 * slow one. Rows count from 2, and row 2 is the output.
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
    {"variy", 0x6A, 170, 4, 5, 0, ':'},   {"variz", 0x69, 171, 4, 5, 0, ':'},
    {"envm", 0x6D, 57, 12, 10, 0, 0x04},  {"envm", 0x6E, 58, 12, 10, 0, 0x04},
    {"slew", 0xE5, 146, 5, 6, 0, ':'},    {"xslew", 0xEB, 179, 5, 6, 0, ':'},
};
// clang-format on

TEST(EnvelopeBoxes, MatchTheTypeTableAndTheRowRules) { check_family(envelope_boxes(), kTypes); }

// The first run stores these defaults as constants; the template must show the same digits.
TEST(EnvelopeBoxes, TemplatesShowTheFirstRunDefaults) {
    // One input row of one type: the label expected in column 0 and the two digits expected after
    // it.
    struct Case {
        uint8_t code;
        size_t row;
        uint8_t label;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {0x6A, 3, 0x9B, "08"}, {0x6A, 4, '#', "63"},  {0x69, 3, 0x9B, "08"},
        {0x69, 4, 0x18, "63"}, {0x6D, 3, '!', "00"},  {0x6D, 4, 't', "03"},
        {0x6D, 5, 'v', "63"},  {0x6D, 6, 't', "06"},  {0x6D, 7, 'v', "32"},
        {0x6D, 8, 't', "01"},  {0x6D, 9, 0x1A, "00"}, {0xE5, 5, 'r', "00"},
        {0xEB, 5, 't', "00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The slow envm has the rows of the fast one.
        for (uint8_t code : std::initializer_list<uint8_t>{c.code, c.code == 0x6D ? uint8_t{0x6E} : c.code}) {
            // For 0x6D the inner loop visits 0x6D and 0x6E; for another code the list holds the
            // same code twice and the box is simply checked again. Both arms of the conditional
            // are uint8_t, because an int arm would make the list a narrowing conversion, which
            // does not compile.
            const BoxRow& r = row(box_of(envelope_boxes(), code), c.row);
            // The trace has the code of the box being looked at, in decimal: 109 is the fast envm
            // and 110 the slow one.
            SCOPED_TRACE(std::to_string(code) + " row " + std::to_string(c.row));
            EXPECT_EQ(r.cells[0].ch, c.label);
            EXPECT_EQ(digits(r), c.shown);
        }
    }
}

TEST(EnvelopeBoxes, LinesKeepTheirWording) {
    const ModuleBox& envm = box_of(envelope_boxes(), 0x6D);
    EXPECT_STREQ(envm.title, "envm: Fast, syncronized three stage envelope generator");
    // The title is what tells the two envm boxes apart on the screen, so both are pinned.
    EXPECT_STREQ(box_of(envelope_boxes(), 0x6E).title, "envm: Slow three stage envelope generator");
    EXPECT_STREQ(row(envm, 2).help, "Output: slew from start/end through stages, return to start/end.");
    EXPECT_STREQ(row(envm, 8).help, "Time input for next stage.");
    EXPECT_STREQ(row(envm, 9).help, "Value input for last stage target, start value for first stage.");
    EXPECT_STREQ(row(box_of(envelope_boxes(), 0x6A), 3).help,
                 "Number of MIDI clocks before the next output value is calculated");
    EXPECT_STREQ(row(box_of(envelope_boxes(), 0x6A), 4).help,
                 "Range: 0 -> value -> 0; resets to 0 when input changes");
    EXPECT_STREQ(row(box_of(envelope_boxes(), 0xEB), 2).help, "Output: slew from a to b, with step=1");
    EXPECT_STREQ(row(box_of(envelope_boxes(), 0xE5), 5).help,
                 "Slew rate: higher values give slower slew time");
}

}  // namespace
