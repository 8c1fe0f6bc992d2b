/*
 * Checks the system boxes, a family in which some types have no output and one has no input. After
 * check_family has applied the row rules, the tests cover what differs from type to type: whether
 * row 2 is an output or the first input, the frame, the starting constants, the register rows of
 * xcall and the separate help line of tstmob. Types are told apart by name inside the loops, so a
 * new type without output, or with another frame, must be added to those conditions.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// For tstmob the empty braces leave click slot and frame unset, the two zeros are empty row masks,
// and the final 1 expects one help line that no row shows.
constexpr TypeFigures kSystem[] = {
    {"ascis", 0x83, 6, 6, 5},    {"domute", 0xE8, 34, 4, 7}, {"xcall", 0x8A, 173, 11, 13},
    {"rcall", 0x88, 133, 2, 5},  {"xkbd", 0xFB, 174, 1, 4},  {"tstmob", 0xF9, 164, 0, 3, {}, {}, 0, 0, 1},
    {"mpuins", 0xAB, 75, 2, 5},  {"outpb", 0x95, 92, 4, 6},  {"inptb", 0x8D, 48, 3, 6},
    {"@@peek", 0x7D, 108, 4, 7}, {"poke", 0x7B, 112, 5, 7},
};

TEST(SystemBoxes, MatchTheTypeTableAndTheRowRules) { check_family(system_boxes(), kSystem); }

TEST(SystemBoxes, TypesWithoutOutputStartWithTheirFirstInput) {
    for (const ModuleBox& b : system_boxes()) {
        const std::string name = b.name;
        const bool no_output = name == "ascis" || name == "outpb" || name == "poke";
        const BoxRow& first = row(b, 2);
        if (no_output) {
            EXPECT_EQ(first.cells[1].attr, 0x01) << name;
            EXPECT_EQ(first.word, 1) << name;
        } else {
            EXPECT_EQ(first.cells[1].attr, 0x03) << name;
        }
    }
}

TEST(SystemBoxes, FramesAndStartingConstants) {
    for (const ModuleBox& b : system_boxes()) {
        const std::string name = b.name;
        const bool lamp = name == "tstmob" || name == "mpuins";
        EXPECT_EQ(b.frame, lamp ? 0x04 : ':') << name;
        // Here r is the on-screen row number, as row() expects, so it runs from 2 to size + 1.
        for (size_t r = 2; r < b.rows.size() + 2; ++r) {
            if (!is_input(row(b, r))) continue;
            const bool mask = name == "mpuins" && r == 4;  // first run sets the mask to 3
            EXPECT_EQ(digits(row(b, r)), mask ? "03" : "00") << name << " row " << r;
        }
    }
}

TEST(SystemBoxes, XcallRegisterRowsInLoadOrder) {
    const ModuleBox& x = box_named(system_boxes(), "xcall");
    EXPECT_EQ(row(x, 4).cells[0].ch, 0x8A);
    const char* labels = "AaBbCcDd";
    const char* regs[] = {"AH", "AL", "BH", "BL", "CH", "CL", "DH", "DL"};
    for (size_t i = 0; i < 8; ++i) {
        // Rows 3 and 4 hold words 1 and 2, so the registers take words 3 to 10 on rows 5 to 12. A
        // capital label stands for the high half and a small one for the low half: A is AH, a is
        // AL.
        const BoxRow& r = row(x, 5 + i);
        EXPECT_EQ(r.cells[0].ch, labels[i]) << i;
        EXPECT_EQ(r.word, i + 3) << i;
        EXPECT_EQ(std::string(r.help), std::string("Value to put into ") + regs[i] + " prior to call");
    }
    // The word count of xcall is 11, so check_row would accept a row on word 11; this loop rules
    // it out.
    for (const BoxRow& r : x.rows) EXPECT_NE(r.word, 11);  // the edge flag's word
}

TEST(SystemBoxes, TstmobRepeatsItsTitleAndKeepsTheOutputLineApart) {
    const ModuleBox& t = box_named(system_boxes(), "tstmob");
    EXPECT_STREQ(row(t, 2).help, "tstmob: Show current video page");
    // Fatal, since the next line reads the first entry. check_box looks only at the number and
    // length of these lines, not at their text.
    ASSERT_EQ(t.extra_help.size(), 1u);
    EXPECT_STREQ(t.extra_help[0], "Output: Current video page 0-7");
}

TEST(SystemBoxes, TextsWithQuotesAndRegisterTables) {
    EXPECT_STREQ(box_named(system_boxes(), "rcall").title,
                 "rcall: Read CPU registers after software interrupt via \"xcall\"");
    EXPECT_STREQ(row(box_named(system_boxes(), "rcall"), 4).help,
                 "Registers select: 0=AL, 1=AH, 2=BL, 3=BH, 4=CL, 5=CH, 6=DL, 7=DH");
    EXPECT_STREQ(row(box_named(system_boxes(), "domute"), 5).help,
                 "0/1=0-7/8-F to output; 2=do B; 8/C=show A/B; 80H=no ap, HLT fixes");
    const ModuleBox& peek = box_named(system_boxes(), "@@peek");
    EXPECT_EQ(row(peek, 4).cells[0].ch, '$');
    EXPECT_EQ(row(peek, 5).cells[0].ch, 0x14);
    EXPECT_EQ(row(peek, 6).cells[0].ch, '@');
}

}  // namespace
