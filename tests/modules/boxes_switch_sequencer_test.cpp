/*
 * Checks the switch and sequencer boxes, above all how a row's position fixes its label and its
 * word. check_family compares the word of each input and magenta row with the editor's counting
 * rules; the tests here add the literal word numbers, the stage labels and the cells of the click
 * rows. Moving or inserting a row shifts the words of the rows below it, so such a change shows up
 * in several tests at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kSwitches[] = {
    {"zseq", 0x7A, 182, 17, 20}, {"yseq", 0x79, 180, 9, 12}, {"xseq", 0x78, 178, 5, 8},
    {"wseq", 0x77, 172, 3, 6},   {"xpseq", 0x76, 175, 5, 8}, {"pswch", 0xC9, 119, 3, 6},
    {"pswcho", 0xBB, 120, 4, 7}, {"passt", 0xD6, 94, 3, 6},  {"passq", 0xB7, 93, 4, 7},
};

TEST(SwitchSequencerBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(switch_sequencer_boxes(), kSwitches);
}

// The handlers light the label of row 4 + stage, so the stage rows must follow the index row
// in stage order, labelled with the stage digit.
TEST(SwitchSequencerBoxes, IndexedStagesAreLabelledInOrder) {
    // Stages 10 to 15 carry a hex digit as label and their decimal number in the help line: stage
    // 10 reads "Stage input A (10)".
    const char* suffix[16] = {"", "", "",      "",      "",      "",      "",      "",
                              "", "", " (10)", " (11)", " (12)", " (13)", " (14)", " (15)"};
    for (const char* name : {"zseq", "yseq", "xseq", "wseq"}) {
        const ModuleBox& b = box_named(switch_sequencer_boxes(), name);
        EXPECT_EQ(row(b, 3).cells[0].ch, '@') << name;
        EXPECT_EQ(row(b, 3).word, 1) << name;
        // Takes off the output row and the index row. For zseq, 20 rows on screen are 18 entries,
        // which leaves 16 stages.
        const size_t stages = b.rows.size() - 2;
        for (size_t s = 0; s < stages; ++s) {
            const char digit = "0123456789ABCDEF"[s];
            const BoxRow& r = row(b, 4 + s);
            EXPECT_EQ(r.cells[0].ch, digit) << name << s;
            // The index input holds word 1, so stage 0 starts at word 2 and stage 15 of zseq ends
            // at word 17, its word count.
            EXPECT_EQ(r.word, s + 2) << name << s;
            EXPECT_EQ(std::string(r.help), std::string("Stage input ") + digit + suffix[s]);
        }
    }
}

TEST(SwitchSequencerBoxes, AutoprogrammedSelectorsAreMagentaRows) {
    const ModuleBox& xp = box_named(switch_sequencer_boxes(), "xpseq");
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(row(xp, 3 + s).cells[0].ch, '0' + s);  // lit as s + 3
    const BoxRow& arrows = row(xp, 7);
    EXPECT_EQ(arrows.cells[0].ch, 0x09);
    EXPECT_EQ(arrows.cells[1].ch, 0x1E);
    EXPECT_EQ(arrows.cells[2].ch, 0x1F);
    // The magenta rule counts row 1 and the four selector rows 3 to 6, but not the output row,
    // hence 5.
    EXPECT_EQ(arrows.word, 5);

    struct Pad {
        const char* type;
        size_t row;
        uint8_t word;
    };
    // By the same count, the pad of pswch has rows 1, 3 and 4 before it and acts on word 3; the
    // extra offset row of pswcho moves its pad to row 6 and word 4.
    for (const Pad& p : {Pad{"pswch", 5, 3}, Pad{"pswcho", 6, 4}}) {
        const BoxRow& r = row(box_named(switch_sequencer_boxes(), p.type), p.row);
        EXPECT_EQ(r.cells[0].ch, 0x09) << p.type;
        EXPECT_EQ(r.cells[1].ch, 0xB0) << p.type;
        EXPECT_EQ(r.cells[1].attr, 0x05) << p.type;
        EXPECT_EQ(r.word, p.word) << p.type;
        EXPECT_STREQ(r.help, "Set input to \"a\" or \"b\" - autoprogrammed");
    }
}

TEST(SwitchSequencerBoxes, TextsKeepTheirSpelling) {
    for (const ModuleBox& b : switch_sequencer_boxes()) EXPECT_EQ(b.frame, ':') << b.name;
    EXPECT_STREQ(box_named(switch_sequencer_boxes(), "pswcho").title,
                 "pswcho: autoprogrmaed 2-input switch w add offset");
    EXPECT_STREQ(row(box_named(switch_sequencer_boxes(), "pswcho"), 5).help,
                 "Offset: added to \"a\" or \"b\" value");
    const ModuleBox& q = box_named(switch_sequencer_boxes(), "passq");
    EXPECT_EQ(row(q, 3).cells[0].ch, '&');
    EXPECT_EQ(row(q, 4).cells[0].ch, '&');
    EXPECT_STREQ(row(q, 4).help, "Switch AND input: result of the 2 AND's toggles switch");
    EXPECT_EQ(row(box_named(switch_sequencer_boxes(), "passt"), 3).cells[0].ch, 0xAB);
}

}  // namespace
