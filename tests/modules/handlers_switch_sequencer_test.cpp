// The switch sequencers through whole cycles: the stage an index or switch picks, the label
// highlight that follows it, and the autoprogrammed selections of xpseq, pswch and pswcho,
// stepped by their clicks and kept per autoprogrammer page beside the adder switches' bits.

#include <vector>

#include "modules/ap_cells.h"
#include "modules/output_modules_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kZseq = 0x7A, kYseq = 0x79, kXseq = 0x78, kWseq = 0x77, kXpseq = 0x76;
constexpr uint8_t kPswch = 0xC9, kPswcho = 0xBB, kPasst = 0xD6, kPassq = 0xB7, kPsadde = 0x65;

class SwitchSequencers : public test::OutputModulesTest {
protected:
    SwitchSequencers() { bind_handler_family(program, switch_sequencer_handlers()); }

    // The rows among `rows` whose label is lit.
    std::vector<int> lit_rows(const ModuleRecord& rec, int first, int count) {
        std::vector<int> on;
        for (int r = first; r < first + count; ++r)
            if (lit(rec, r, 0)) on.push_back(r);
        return on;
    }
    // Reads the stored settings byte of this module's instance, where `index` is the
    // autoprogrammer page. It shows what was written back, independently of what the module puts
    // out.
    uint8_t settings(uint16_t bank, const ModuleRecord& rec, uint8_t index) {
        return program.ap_settings.u8(ap_cell(bank, rec.instance(), index));
    }
};

TEST_F(SwitchSequencers, IndexPicksTheStageUnderItsMask) {
    struct Case {
        uint8_t code;
        int stages;
        uint8_t index;
        int stage;
    };
    // The index is cut to the stage count less one: 13h & 0Fh is 3 for 16 stages, 06h & 03h is 2
    // for four, and FEh & 01h is 0 for two. An index out of range therefore wraps instead of
    // reading past the last stage.
    for (const Case& c : {Case{kZseq, 16, 0x13, 3}, Case{kZseq, 16, 0xFF, 15}, Case{kYseq, 8, 0x0F, 7},
                          Case{kXseq, 4, 0x06, 2}, Case{kWseq, 2, 0xFE, 0}, Case{kWseq, 2, 0x81, 1}}) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << int(c.code) << " index " << int(c.index));
        const ModuleRecord rec = place(c.code);
        // Word 1 is the index, so stage i reads word 2 + i. The values A0h + i differ, which lets
        // the output name the stage it came from.
        for (int i = 0; i < c.stages; ++i) set_input(rec, uint16_t(2 + i), uint8_t(0xA0 + i));
        set_input(rec, 1, c.index);
        cycle();
        EXPECT_EQ(rec.output(), 0xA0 + c.stage);
        // The scan starts at row 3, the label of the index input, to show that it stays dark.
        // Stage n has its label on row 4 + n.
        EXPECT_EQ(lit_rows(rec, 3, c.stages + 1), std::vector<int>{4 + c.stage});
    }
}

TEST_F(SwitchSequencers, HighlightLightsAtOnceAndMovesInOnePass) {
    const ModuleRecord rec = place(kZseq);
    cycle();
    EXPECT_EQ(lit_rows(rec, 3, 17), std::vector<int>{4}) << "index 0 lights stage 0 in the first pass";
    // Moving from index 0 to 2 and then to 5 also checks that the old label goes dark in the same
    // pass, since a leftover lamp would add a row to the list.
    set_input(rec, 1, 2);
    cycle();
    EXPECT_EQ(lit_rows(rec, 3, 17), std::vector<int>{6});
    set_input(rec, 1, 5);
    cycle();
    EXPECT_EQ(lit_rows(rec, 3, 17), std::vector<int>{9});
    // Word 6 feeds stage 4 and word 7 feeds stage 5. The index is still 5, so only the second
    // change may reach the output.
    set_input(rec, 6, 0x42);  // stage 4 is not selected
    cycle();
    EXPECT_EQ(rec.output(), 0);
    set_input(rec, 7, 0x55);
    cycle();
    EXPECT_EQ(rec.output(), 0x55) << "a stage input is read every pass";
}

TEST_F(SwitchSequencers, XpseqArrowsStepTheStageOfThisAutoprogrammerPage) {
    const ModuleRecord rec = place(kXpseq);
    // There is no index input here, so the stages begin at word 1, and stages 0 to 3 hold 10h,
    // 20h, 30h and 40h.
    for (int s = 0; s < 4; ++s) set_input(rec, uint16_t(1 + s), uint8_t(0x10 * (s + 1)));
    cycle();
    EXPECT_EQ(rec.output(), 0x10);
    EXPECT_EQ(lit_rows(rec, 3, 4), std::vector<int>{3});

    EXPECT_TRUE(click(rec, 7, kMagentaArrows).finished);  // up arrow on stage 0
    EXPECT_EQ(rec.output(), 0x10) << "the output follows in the next pass";
    cycle();
    // Up from stage 0 wraps to stage 3, which reads 40h and has its label on row 6.
    EXPECT_EQ(rec.output(), 0x40);
    EXPECT_EQ(lit_rows(rec, 3, 4), std::vector<int>{6});
    // The stage sits in the top two bits of the settings byte: stage 3 is 3 << 6, or C0h. The mask
    // leaves the other six bits out of the check.
    EXPECT_EQ(settings(0x1000, rec, 0) & 0xC0, 0xC0);

    // Down from stage 3 wraps to stage 0, and the next down click goes on to stage 1.
    click(rec, 7, kMagentaArrows, true);  // down arrow on stage 3
    cycle();
    EXPECT_EQ(rec.output(), 0x10);
    click(rec, 7, kMagentaArrows, true);
    cycle();
    EXPECT_EQ(rec.output(), 0x20);
    EXPECT_EQ(lit_rows(rec, 3, 4), std::vector<int>{4});

    step_index(1);
    cycle();
    EXPECT_EQ(rec.output(), 0x10) << "page 1 keeps its own stage 0";
    EXPECT_EQ(lit_rows(rec, 3, 4), std::vector<int>{3}) << "the lamps follow the reload";
    // Going back to page 0 must bring stage 1 again, which proves that the clicks were stored
    // under their page and not just held in the module.
    step_index(0);
    cycle();
    EXPECT_EQ(rec.output(), 0x20);
}

TEST_F(SwitchSequencers, PswchAndPsaddeShareTheirSettingsByteBitByBit) {
    const ModuleRecord sw = place(kPswch);
    const ModuleRecord adder = place(kPsadde);
    // Both modules are instance 0 of their type and use the same bank, so they meet in this one
    // byte. It is seeded before the index step, so that 05h is what the modules start from.
    program.ap_settings.set_u8(ap_cell(0x0000, 0, 0), 0x05);  // psadde inputs 1 and 3 on
    step_index(0);
    set_input(sw, 1, 0x11);
    set_input(sw, 2, 0x22);
    // Each adder input carries its own number, so the sum tells which switches are on: bits 0 and
    // 2 give 1 + 3, bits 1 and 2 give 2 + 3.
    for (uint16_t k = 1; k <= 4; ++k) set_input(adder, k, uint8_t(k));
    cycle();
    EXPECT_EQ(sw.output(), 0x11);
    EXPECT_EQ(lit_rows(sw, 3, 2), std::vector<int>{3});
    EXPECT_EQ(adder.output(), 1 + 3);

    EXPECT_TRUE(click(sw, 5, kMagentaPad).finished);
    cycle();
    EXPECT_EQ(sw.output(), 0x22);
    EXPECT_EQ(lit_rows(sw, 3, 2), std::vector<int>{4});
    // The pad sets bit 6 and keeps the low bits: 05h | 40h is 45h.
    EXPECT_EQ(settings(0x0000, sw, 0), 0x45);
    EXPECT_EQ(adder.output(), 1 + 3) << "the adder's switches are untouched";

    // The adder writes back its own bits after this step. If it stored its copy as a whole byte,
    // 06h would replace 46h and the switch would fall back to input 1.
    click(adder, 3, kMagentaArrows);  // psadde's copy steps 5 to 6
    cycle();
    EXPECT_EQ(settings(0x0000, sw, 0), 0x46);
    EXPECT_EQ(sw.output(), 0x22) << "pswch's bit survives the adder's write-back";
    EXPECT_EQ(adder.output(), 2 + 3);

    click(sw, 5, kMagentaPad, true);  // either pad cell toggles
    cycle();
    // The second toggle clears bit 6 alone, so the adder's 06h has to remain.
    EXPECT_EQ(settings(0x0000, sw, 0), 0x06);
    EXPECT_EQ(sw.output(), 0x11);
}

TEST_F(SwitchSequencers, PswchoAddsTheOffsetToTheSelectedInput) {
    const ModuleRecord rec = place(kPswcho);
    // Input 3 is the offset. The second sum overflows on purpose: F0h + 20h is 110h, of which the
    // output keeps the low byte 10h.
    set_input(rec, 1, 0x30);
    set_input(rec, 2, 0xF0);
    set_input(rec, 3, 0x20);
    cycle();
    EXPECT_EQ(rec.output(), 0x50);
    click(rec, 6, kMagentaPad);
    cycle();
    EXPECT_EQ(rec.output(), 0x10);
    EXPECT_EQ(lit_rows(rec, 3, 2), std::vector<int>{4});
    // The selection is kept in bit 7, apart from the bit 6 that pswch uses in the same bank.
    EXPECT_EQ(settings(0x0000, rec, 0), 0x80);
}

TEST_F(SwitchSequencers, PlainSwitchesFollowTheirSwitchInputsEveryPass) {
    struct Case {
        const char* name;
        uint8_t code;
        std::vector<uint8_t> inputs;  // words 1, 2, ...
        int output;
        int lit_row;
    };
    // The two passq cases tell a bitwise AND from a logical one. 0Fh and F0h are both nonzero but
    // share no bit, so the first input is passed; 0Fh & 18h leaves 08h and selects the second.
    const std::vector<Case> cases = {
        {"passt switch 0", kPasst, {0, 0x11, 0x22}, 0x11, 4},
        {"passt switch 80h", kPasst, {0x80, 0x11, 0x22}, 0x22, 5},
        {"passq AND 0Fh & F0h is 0", kPassq, {0x0F, 0xF0, 0x11, 0x22}, 0x11, 5},
        {"passq AND 0Fh & 18h", kPassq, {0x0F, 0x18, 0x11, 0x22}, 0x22, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(c.code);
        for (size_t k = 0; k < c.inputs.size(); ++k) set_input(rec, uint16_t(k + 1), c.inputs[k]);
        cycle();
        EXPECT_EQ(rec.output(), c.output);
        // The label of word k is on row k + 2. The selectable inputs start at word 2 for passt and
        // at word 3 for passq, which has two switch words ahead of them.
        const int first_label = c.code == kPasst ? 4 : 5;
        EXPECT_EQ(lit_rows(rec, first_label, 2), std::vector<int>{c.lit_row});
    }
}

TEST_F(SwitchSequencers, PassqHasNoToggleState) {
    const ModuleRecord rec = place(kPassq);
    set_input(rec, 3, 0x11);
    set_input(rec, 4, 0x22);
    set_input(rec, 1, 1);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x22);
    // Dropping one switch must bring the first input back in the next pass. A module that toggled
    // on the rising edge would stay at 22h.
    set_input(rec, 2, 0);
    cycle();
    EXPECT_EQ(rec.output(), 0x11);
    EXPECT_EQ(lit_rows(rec, 5, 2), std::vector<int>{5});
}

}  // namespace
}  // namespace zun
