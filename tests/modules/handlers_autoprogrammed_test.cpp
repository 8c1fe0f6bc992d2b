// The autoprogrammed value modules through whole cycles: cell addressing, reload passes,
// masked write-backs, arrow clicks and value drags, scaling, adder switches and slews.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modules/ap_cells.h"
#include "modules/output_modules_fixture.h"
#include "modules/slew_step.h"

namespace zun {
namespace {

// Type codes of the modules under test. The instance number is counted separately for each code,
// which is why a test can place a pcouta and a pcoutb and have both be instance 0.
constexpr uint8_t kPcouta = 0x41, kPcoutb = 0x42, kPcoute = 0x45, kPcoutg = 0x47, kPcoutw = 0x57;
constexpr uint8_t kPsadde = 0x65, kPsaddg = 0x67;

// A cell address is the bank plus 256 times the instance plus the index: bank A000h, instance 1,
// index 5 gives A105h. Index FFh still stays inside its row, so 4000h with instance 3 ends at
// 43FFh.
TEST(ApCell, RowOfTheInstanceColumnOfTheIndex) {
    struct Case {
        uint16_t bank;
        uint8_t instance, index;
        uint16_t cell;
    };
    for (const Case& c : {Case{0x0000, 0, 0, 0x0000}, Case{0x4000, 3, 0xFF, 0x43FF},
                          Case{0xF000, 15, 0x80, 0xFF80}, Case{0xA000, 1, 0x05, 0xA105}})
        EXPECT_EQ(ap_cell(c.bank, c.instance, c.index), c.cell)
            << std::hex << c.bank << " " << int(c.instance);
}

using AutoprogrammedValues = test::OutputModulesTest;

// Both pcouta records read bank 0000h, at 0007h and 0107h, and pcoutb reads bank 1000h. Different
// bytes in the three cells, and one more at the next index, make a mix-up of row, bank or column
// visible.
TEST_F(AutoprogrammedValues, EachTypeAndInstanceReadsItsOwnRowAtTheIndex) {
    const ModuleRecord a0 = place(kPcouta);
    const ModuleRecord a1 = place(kPcouta);
    const ModuleRecord b0 = place(kPcoutb);
    globals.set_u8(globals::ap_index, 7);
    program.ap_values.set_u8(0x0007, 0x11);
    program.ap_values.set_u8(0x0107, 0x22);
    program.ap_values.set_u8(0x1007, 0x33);
    program.ap_values.set_u8(0x0008, 0x44);  // another page
    cycle();
    EXPECT_EQ(a0.output(), 0x11);
    EXPECT_EQ(a1.output(), 0x22);
    EXPECT_EQ(b0.output(), 0x33);
}

// A pcouta placed since the last reload plays the table byte at once; its magenta cell is
// redrawn only by the reload pass that an index change brings, one pass after the change.
TEST_F(AutoprogrammedValues, IndexStepShowsTheNewPageInTheOnePassAfterIt) {
    const ModuleRecord a = place(kPcouta);
    program.ap_values.set_u8(0x0000, 0x5A);
    program.ap_values.set_u8(0x0003, 0xC3);
    // A known text is put on the row, so that the checks can tell digits that were never redrawn
    // from digits redrawn with an equal value.
    put_text(a, 3, "00");  // as the template shows them
    cycle();
    EXPECT_EQ(a.output(), 0x5A);
    EXPECT_EQ(hex_at(a, 2), "5A") << "output digits";
    EXPECT_EQ(hex_at(a, 3), "00") << "the magenta digits stay until a reload";
    step_index(3);
    cycle();
    EXPECT_EQ(a.output(), 0xC3);
    EXPECT_EQ(hex_at(a, 3), "C3");
    // Word 1 has the module's copy of the table byte in its low half. The high half has the dirty
    // bits that mark an edit not yet written back.
    EXPECT_EQ(a.word(1) & 0xFF, 0xC3) << "the copy follows the reload";
}

// A drag changes the copy in the record and marks it dirty; the module's next pass writes it to
// the table at the current index, plays it and clears the mark. The arguments of drag() are the
// screen row, the record word and the new value.
TEST_F(AutoprogrammedValues, DraggedValueReachesTheTableAndOutputInTheNextPass) {
    const ModuleRecord a = place(kPcouta);
    globals.set_u8(globals::ap_index, 2);
    cycle();
    drag(a, 3, 1, 0x64);
    EXPECT_EQ(a.output(), 0x00) << "the module goes on with its old value until its next pass";
    cycle();
    EXPECT_EQ(program.ap_values.u8(0x0002), 0x64);
    EXPECT_EQ(a.output(), 0x64);
    EXPECT_EQ(a.word(1) >> 8, 0) << "dirty bit cleared by the write-back";
}

// The index moves between the edit and the pass that would write it back. The reload has to win:
// writing the copy first would put 64h on the new page, over its own 77h.
TEST_F(AutoprogrammedValues, AReloadBeforeTheWriteBackDropsTheEdit) {
    const ModuleRecord a = place(kPcouta);
    program.ap_values.set_u8(0x0001, 0x77);
    cycle();
    drag(a, 3, 1, 0x64);
    step_index(1);
    cycles(2);
    EXPECT_EQ(program.ap_values.u8(0x0000), 0x00) << "the old page keeps its value";
    EXPECT_EQ(program.ap_values.u8(0x0001), 0x77) << "the new page gets the reloaded byte back";
    EXPECT_EQ(a.output(), 0x77);
}

// Arrows step the 8-bit copy with wrap-around, FFh up to 00h and 00h down to FFh, and the table
// follows in the module's next pass.
TEST_F(AutoprogrammedValues, StepperArrowsWrapAtTheNextPass) {
    struct Case {
        uint8_t start;
        bool down;
        uint8_t after;
    };
    for (const Case& c : {Case{0xFF, false, 0x00}, Case{0x00, true, 0xFF}, Case{0x41, false, 0x42}}) {
        // Each case adds one more pcoute to the same program, so the table cell is worked out from
        // the instance number: 4000h, then 4100h, then 4200h.
        const ModuleRecord e = place(kPcoute);
        const uint16_t cell = ap_cell(0x4000, e.instance(), 0);
        program.ap_values.set_u8(cell, c.start);
        cycle();
        // The click steps the copy and not the table byte, and no reload has run since the record
        // was placed, so the copy is filled by hand. Its high half is 0, which means no edit is
        // pending.
        e.set_word(1, c.start);  // the copy as the last reload left it
        const ClickResult r = click(e, 4, kMagentaArrows, c.down);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(e.output(), c.start) << "nothing changes before the module's pass";
        cycle();
        EXPECT_EQ(e.output(), c.after) << int(c.start);
        EXPECT_EQ(program.ap_values.u8(cell), c.after);
        EXPECT_EQ(hex_at(e, 3), std::string(hex_pair(c.after).data(), 2));
    }
}

// The output is input * scale / 256 with the fraction dropped: 81h * 80h = 4080h gives 40h. Full
// scale therefore does not pass the input through unchanged, as FFh * FFh = FE01h gives FEh.
TEST_F(AutoprogrammedValues, ScalerTakesTheHighByteOfTheProduct) {
    struct Case {
        uint8_t input, scale, out;
    };
    const ModuleRecord g = place(kPcoutg);
    for (const Case& c : {Case{0xFF, 0xFF, 0xFE}, Case{0xFF, 0x80, 0x7F}, Case{0x81, 0x80, 0x40},
                          Case{0xC8, 0x00, 0x00}, Case{0x40, 0xC0, 0x30}}) {
        set_input(g, 1, c.input);
        program.ap_values.set_u8(0x6000, c.scale);
        cycle();
        EXPECT_EQ(g.output(), c.out) << std::hex << int(c.input) << " x " << int(c.scale);
    }
}

TEST_F(AutoprogrammedValues, ScaleDragIsWrittenFromTheSpareWord) {
    const ModuleRecord g = place(kPcoutg);
    set_input(g, 1, 0x80);
    cycle();
    drag(g, 4, 2, 0x40);  // the scale row's magenta word is the spare word
    cycle();
    EXPECT_EQ(program.ap_values.u8(0x6000), 0x40);
    // 80h * 40h = 2000h, so the new scale is already used in the pass that writes it back.
    EXPECT_EQ(g.output(), 0x20);
    EXPECT_EQ(hex_at(g, 4), "40");
}

// Bit n of the low nibble switches input n + 1, whose row is n + 3. For F5h, bits 0 and 2 let
// inputs 1 and 3 through, which adds 10h and 30h and lights rows 3 and 5.
TEST_F(AutoprogrammedValues, AdderSwitchSumsAndLightsTheSwitchedInputs) {
    const ModuleRecord e = place(kPsadde);
    for (uint16_t k = 1; k <= 4; ++k) set_input(e, k, uint8_t(0x10 * k));
    program.ap_settings.set_u8(0x0000, 0xF5);  // bits 0 and 2, and bits of other owners
    cycle();
    EXPECT_EQ(e.output(), 0x10 + 0x30);
    EXPECT_EQ((std::vector<bool>{lit(e, 3, 0), lit(e, 4, 0), lit(e, 5, 0), lit(e, 6, 0)}),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(e.word(5) & 0xFF, 0x05) << "the copy keeps the nibble only";
    // With the low nibble at 0 and the upper one still full, the sum must be 0: bits of other
    // owners may not switch an input.
    program.ap_settings.set_u8(0x0000, 0xF0);
    cycle();
    EXPECT_EQ(e.output(), 0);
}

// Instance 3 of psadde and psaddg share one byte with the switch sequencers' selectors.
TEST_F(AutoprogrammedValues, SharedSettingsByteKeepsTheOtherOwnersBits) {
    std::vector<ModuleRecord> e, g;
    // Four of each type are placed so that the last ones are instance 3; both then use cell 0300h.
    for (int i = 0; i < 4; ++i) e.push_back(place(kPsadde));
    for (int i = 0; i < 4; ++i) g.push_back(place(kPsaddg));
    const uint16_t cell = ap_cell(0x0000, 3, 0);
    program.ap_settings.set_u8(cell, 0xC0);  // pswch and pswcho bits set
    cycle();
    // psadde owns bits 0 to 3, so a step down from 0 wraps to 0Fh inside the nibble. The
    // write-back replaces those four bits alone: C0h becomes CFh.
    click(e[3], 7, kMagentaArrows, true);  // down from 0: 0Fh
    cycle();
    EXPECT_EQ(program.ap_settings.u8(cell), 0xCF);
    // psaddg owns bits 4 and 5 and steps by 10h, which turns CFh into DFh without touching
    // psadde's nibble.
    click(g[3], 5, kMagentaArrows);  // up: 10h
    cycle();
    EXPECT_EQ(program.ap_settings.u8(cell), 0xDF);
    // Two clicks with no pass between them add up in the copy, and one write-back stores the
    // result.
    for (int i = 0; i < 2; ++i) click(g[3], 5, kMagentaArrows);  // 20h, 30h
    cycles(1);
    EXPECT_EQ(program.ap_settings.u8(cell) & 0x30, 0x30);
    cycle();
    // A step up from 30h wraps to 00h. A carry into bit 6 would damage the bits of the other
    // owners, so the byte must return to CFh.
    click(g[3], 5, kMagentaArrows);  // 30h up: 00h
    cycle();
    EXPECT_EQ(program.ap_settings.u8(cell), 0xCF);
    EXPECT_EQ(program.ap_settings.u8(ap_cell(0x0000, 2, 0)), 0x00) << "other instances untouched";
}

// Bit 4 switches input 1 and bit 5 input 2. The sum is 8 bits wide: with both on, 21h + F0h = 111h
// gives 11h. CFh has each bit set except these two and must give silence.
TEST_F(AutoprogrammedValues, AdderSwitchGOnlyHearsItsTwoBits) {
    const ModuleRecord g = place(kPsaddg);
    set_input(g, 1, 0x21);
    set_input(g, 2, 0xF0);
    struct Case {
        uint8_t byte, out;
        bool row3, row4;
    };
    for (const Case& c : {Case{0x10, 0x21, true, false}, Case{0x20, 0xF0, false, true},
                          Case{0x3F, 0x11, true, true}, Case{0xCF, 0x00, false, false}}) {
        program.ap_settings.set_u8(0x0000, c.byte);
        cycle();
        EXPECT_EQ(g.output(), c.out) << std::hex << int(c.byte);
        EXPECT_EQ(lit(g, 3, 0), c.row3);
        EXPECT_EQ(lit(g, 4, 0), c.row4);
    }
}

// slew_step on six bytes of a record's state, as the slews and the slow envelope call it.
class SlewStep : public test::OutputModulesTest {
protected:
    static constexpr uint16_t kState = 0x2000;  // in the record area, clear of the library

    // Starts a slew from `from` to `to` and returns the outputs of the calls after the one
    // that started it, until the slew is idle or `limit` calls were made.
    std::vector<int> slew(uint8_t from, uint8_t to, uint8_t time, int limit = 1000) {
        // The six state bytes are cleared first, so a slew left unfinished by an earlier call
        // cannot run on into this one.
        for (uint16_t i = 0; i < 6; ++i) program.ds.set_u8(uint16_t(kState + i), 0);
        uint8_t out = slew_step(program.ds, kState, from, from, 0);  // settles at `from`
        // The starting call returns the old value and takes no step; the steps begin with the loop
        // below. With time 0 it returns the target at once and leaves the slew idle, so the
        // returned list is empty.
        out = slew_step(program.ds, kState, to, out, time);
        EXPECT_EQ(out, time ? from : to) << "a slew starts from its start, time 0 jumps";
        std::vector<int> seen;
        // The limit ends the loop even if a slew never arrives, and it also lets a test stop on
        // purpose in the middle of one.
        while (active() && int(seen.size()) < limit) {
            out = slew_step(program.ds, kState, to, out, time);
            seen.push_back(out);
        }
        return seen;
    }
    // Bit 0 of the sixth state byte is set while a slew is under way.
    bool active() { return program.ds.u8(uint16_t(kState + 5)) & 1; }
};

// The number of calls is the distance times the time: 80h at time 1 takes 128 calls, 10h to 90h at
// time 3 takes 384. The direction makes no difference.
TEST_F(SlewStep, StepCountsAndArrival) {
    struct Case {
        uint8_t from, to, time;
        size_t calls;  // after the starting call, up to the arrival
    };
    for (const Case& c : {Case{0x00, 0x80, 1, 128}, Case{0x00, 0x80, 2, 256}, Case{0x80, 0x7F, 1, 1},
                          Case{0x80, 0x00, 1, 128}, Case{0x10, 0x90, 3, 384}, Case{0x00, 0x80, 0, 0}}) {
        const std::vector<int> seen = slew(c.from, c.to, c.time);
        ASSERT_EQ(seen.size(), c.calls)
            << std::hex << int(c.from) << "->" << int(c.to) << " t " << int(c.time);
        // The time 0 case gives an empty list, on which back() must not be called.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), c.to);
        }
    }
    // At time 1 each call moves the output by one, so call 64, at position 63, is halfway at 40h.
    const std::vector<int> up = slew(0x00, 0x80, 1);
    EXPECT_EQ(up[0], 0x01);
    EXPECT_EQ(up[63], 0x40);
}

TEST_F(SlewStep, HaltJumpsToTheCurrentTargetAtTheNextStep) {
    // Stopped after 10 steps, so the output stands at 0Ah and the slew is still active when the
    // hold is set.
    slew(0x00, 0x80, 1, 10);
    ASSERT_TRUE(active());
    globals.set_hold(kHoldHalt);
    // The jump goes to the target passed in this call, 33h, and not to the 80h the slew was
    // started with.
    EXPECT_EQ(slew_step(program.ds, kState, 0x33, 0x0A, 1), 0x33);
    EXPECT_FALSE(active());
}

using AutoprogrammedSlews = test::OutputModulesTest;

// pcoutw reads its target from bank 8000h and its time from bank 9000h. Stepping to the same index
// 0 asks for a reload without changing the page, which is how the bytes written here reach the
// module.
TEST_F(AutoprogrammedSlews, NewSlewJumpsToZeroThenSlewsAfterAReload) {
    const ModuleRecord w = place(kPcoutw);
    cycle();
    EXPECT_EQ(w.output(), 0x00) << "first pass: target 0, time 0";
    program.ap_values.set_u8(0x8000, 0x80);
    program.ap_values.set_u8(0x9000, 0x01);
    step_index(0);
    cycle();  // the reload pass starts the slew
    EXPECT_EQ(hex_at(w, 3), "80");
    EXPECT_EQ(hex_at(w, 4), "01");
    std::vector<int> seen;
    // The reload pass starts the slew without moving it. Each of the next 128 passes adds one: 01h
    // at position 0, 7Fh at 126 and 80h at 127.
    for (int i = 0; i < 128; ++i) {
        cycle();
        seen.push_back(w.output());
    }
    EXPECT_EQ(seen.front(), 0x01);
    EXPECT_EQ(seen.back(), 0x80);
    EXPECT_EQ(seen[126], 0x7F);
}

// Rows 3 and 4 belong to different words and different banks, so a drag must write back its own
// value alone. The time is dragged first because a target dragged at time 0 would be reached at
// once, with no slew left to freeze.
TEST_F(AutoprogrammedSlews, DragsFreezeTheSlewAndTheirRowChoosesTheDirtyBit) {
    const ModuleRecord w = place(kPcoutw);
    cycle();
    drag(w, 4, 2, 0x01);  // time first: row 4
    cycle();
    EXPECT_EQ(program.ap_values.u8(0x9000), 0x01);
    EXPECT_EQ(program.ap_values.u8(0x8000), 0x00);
    drag(w, 3, 1, 0x80);
    cycle();
    EXPECT_EQ(program.ap_values.u8(0x8000), 0x80);
    // Four passes have now run since the target was dragged, and the output is 2: the first two
    // bring the new target in and start the slew, the last two step.
    cycles(3);
    const uint8_t moving = w.output();
    EXPECT_EQ(moving, 0x02);
    // The flag is global and is set by hand here, with no drag on this module, to show that an
    // edit anywhere stops the steps. Afterwards the slew continues from where it stood.
    program.state.magenta_edit_active = 1;
    cycles(5);
    EXPECT_EQ(w.output(), moving) << "no step while any magenta value is dragged";
    program.state.magenta_edit_active = 0;
    cycle();
    EXPECT_EQ(w.output(), moving + 1);
}

// The new page's time applies at once but its target has to wait. The output climbs on from 0Bh to
// the old target 80h at two passes a step, 2 * 117 = 234 passes, and then comes down to 20h in
// about 2 * 96 more. The 600 passes leave room for both.
TEST_F(AutoprogrammedSlews, IndexChangeDuringASlewCompletesItFirst) {
    const ModuleRecord w = place(kPcoutw);
    cycle();  // the first pass jumps to 0
    program.ap_values.set_u8(0x8000, 0x80);
    program.ap_values.set_u8(0x9000, 0x01);
    program.ap_values.set_u8(0x8001, 0x20);
    program.ap_values.set_u8(0x9001, 0x02);
    step_index(0);
    cycles(11);  // the reload starts the slew, then 10 steps
    ASSERT_EQ(w.output(), 0x0A);
    step_index(1);
    std::vector<int> seen;
    for (int i = 0; i < 600; ++i) {
        cycle();
        seen.push_back(w.output());
    }
    const auto top = std::find(seen.begin(), seen.end(), 0x80);
    ASSERT_NE(top, seen.end()) << "the old slew reaches its target";
    // The range includes the top itself, so any step back before the old target is reached fails
    // here.
    EXPECT_TRUE(std::is_sorted(seen.begin(), top + 1));
    EXPECT_EQ(seen.front(), 0x0B);
    EXPECT_EQ(top - seen.begin(), 2 * (0x80 - 0x0B)) << "at the new time, two passes a step";
    EXPECT_EQ(seen.back(), 0x20);
    EXPECT_EQ(w.word(1) & 0xFF, 0x20);
}

}  // namespace
}  // namespace zun
