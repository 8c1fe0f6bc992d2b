// The shared generator and the random modules through the cycle runner: the sequence from
// 0000h, what a held generator does to each module, the tone row, and the edge cases of the
// scaling, exclusion and dither rules.

#include <algorithm>
#include <array>
#include <bitset>
#include <set>

#include "modules/tone_row.h"
#include "shared/random_state.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Tests the generator on its own and the modules that draw from it, so that a wrong sequence shows
// apart from a wrong module rule. One state is shared by the modules of a program and starts at
// 0000h; while it is free, a draw steps it. A test either lets it run and tells the number of
// draws from the state that remains, or holds it at a chosen value so that the drawn low byte, r,
// is known. Holding also changes when some modules act: several then work on every pass instead of
// waiting for a clock edge.
constexpr uint8_t kApprx = 0xF7, kXran4 = 0x8C, kXran8 = 0x8B, kRandc = 0x86, kRandp = 0xAD;
constexpr uint8_t kTrand = 0xEC, kOddz = 0x84, kOdds = 0xAC, kDither = 0x06, kDithzr = 0x05;
constexpr uint8_t kDdithr = 0x04, kRatiz = 0x8E;

class RandomModules : public test::ModuleProgramTest {
protected:
    RandomModules() : ModuleProgramTest({.families = {random_handlers()}}) {}
    // Copies the twelve row bytes out of the data segment, so that a test can compare the whole
    // row at once.
    std::array<uint8_t, 12> tone_row() {
        std::array<uint8_t, 12> row{};
        for (int i = 0; i < 12; ++i) row[size_t(i)] = program.ds.u8(uint16_t(globals::tone_row + i));
        return row;
    }
};

TEST(RandomGenerator, SequenceFromZeroAndHold) {
    RandomState random;
    // The values fit adding 9248h and rotating right by three bits: 0000h becomes 9248h and then
    // 1249h, and 1249h becomes A491h and then 3492h.
    for (uint16_t expected : std::initializer_list<uint16_t>{0x1249, 0x3492, 0x58DB, 0x7D64})
        EXPECT_EQ(random_draw(random), expected);
    // The second member is the hold: with it set, a draw returns the state and leaves it
    // unchanged.
    random = {0x0101, 0x01};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random_draw(random), 0x0101);
}

// All 65536 states must mark 65536 different results, so no two states share a successor and a run
// from any state comes back to it. This does not mean one long cycle, since a fixed point passes
// too.
TEST(RandomGenerator, TheStepIsAPermutation) {
    std::bitset<0x10000> hit;
    for (uint32_t s = 0; s < 0x10000; ++s) hit.set(random_step(uint16_t(s)));
    EXPECT_TRUE(hit.all());
}

// Modules draw in calculation order: the second ddithr gets the second draw of the cycle.
TEST_F(RandomModules, ModulesDrawInCalculationOrder) {
    const ModuleRecord first = place(kDdithr);
    const ModuleRecord second = place(kDdithr);
    // Both get dither 80h, and the output is 1 when that exceeds r: 80h is above 49h but not above
    // 92h.
    for (const ModuleRecord& rec : {first, second}) set_input(rec, 2, 0x80);
    set_input(first, 1, 1);
    set_input(second, 1, 1);
    cycle();  // draws 49h and 92h
    EXPECT_EQ(first.output(), 1);
    EXPECT_EQ(second.output(), 0);
    EXPECT_EQ(program.random.state, 0x3492);
}

TEST_F(RandomModules, ApprxScalesByTheOffsets) {
    struct Case {
        uint8_t value, upper, lower;
        uint16_t state;  // held, so the draw returns it
        uint8_t output;
    };
    // The distances fit d = ((offset + 1) * r) >> 8, with r the low byte of the state. For r =
    // A5h, offset 20h gives 33 * 165 = 5445, so d is 15h; offset 0Eh gives 15 * 165 = 2475, so d
    // is 09h and F0h becomes F9h.
    const Case cases[] = {
        {0xF0, 0x20, 0x00, 0x00A5, 0xF0},  // d = 15h would pass FFh: the input itself
        {0xF0, 0x0E, 0x00, 0x00A5, 0xF9},
        {0x10, 0x00, 0x20, 0x01A5, 0x10},  // d = 15h would pass below 0
        {0x30, 0x00, 0x20, 0x01A5, 0x1B},
        {0x30, 0x00, 0x20, 0x00A5, 0x30},  // bit 8 clear: the upper offset, 0
        {0x30, 0x40, 0x00, 0x01A5, 0x59},  // lower offset 0: upward even with bit 8
        {0x55, 0xFF, 0xFF, 0x01FF, 0x55},  // FFh acts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " state " << c.state);
        const ModuleRecord rec = place(kApprx);
        set_input(rec, 1, c.value);
        set_input(rec, 2, c.upper);
        set_input(rec, 3, c.lower);
        hold_random(c.state);
        cycle();
        EXPECT_EQ(rec.output(), c.output);
        // Removing the module lets the next case start from a newly placed record, with no value
        // remembered from this one.
        delete_module(program.ds, rec.address());
    }
}

TEST_F(RandomModules, ApprxDrawsOnlyWhenItsValueChangesUnlessHeld) {
    const ModuleRecord rec = place(kApprx);
    set_input(rec, 1, 0x10);
    set_input(rec, 2, 0x10);
    cycles(3);
    // Three passes leave 1249h, a single step from 0000h, so only one of them drew.
    EXPECT_EQ(program.random.state, 0x1249);
    set_input(rec, 1, 0x11);
    cycle();
    EXPECT_EQ(program.random.state, 0x3492);

    hold_random(0x00FF);
    // The input is still 11h, so only the hold can replace this 77h. With r at FFh the upper
    // offset 10h adds (17 * 255) >> 8 = 10h.
    rec.set_output(0x77);
    cycle();
    EXPECT_EQ(rec.output(), 0x11 + 0x10) << "held, it draws on every pass";
}

TEST_F(RandomModules, XranNeverRepeatsNorGivesAnExcludedValue) {
    const ModuleRecord rec = place(kXran8);
    cycle();
    for (uint16_t k = 2; k <= 10; ++k) EXPECT_EQ(rec.word(k), constant_cell(0xFF)) << "first-run default";
    // The first pass leaves FFh in words 2 to 10, so the inputs are set after it. Here 00h and 05h
    // are excluded values, and the limit 8 in input 10 allows 0 to 7.
    set_input(rec, 2, 0x00);
    set_input(rec, 9, 0x05);
    set_input(rec, 10, 8);
    // No output can equal -1, so the first edge passes the repeat check.
    int previous = -1;
    std::set<int> seen;
    for (int out : outputs_over_edges(rec, 64)) {
        EXPECT_NE(out, previous);
        EXPECT_NE(out, 0);
        EXPECT_NE(out, 5);
        EXPECT_LT(out, 8);
        seen.insert(out);
        previous = out;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 6, 7}));
}

TEST_F(RandomModules, XranWithLimitOneGivesZeroThenGivesUp) {
    const ModuleRecord rec = place(kXran4);
    cycle();
    set_input(rec, 6, 1);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0);
    const uint16_t before = program.random.state;
    // Limit 1 allows only the candidate 0, which now repeats the last output, so the search can
    // end only by its count and the output stays.
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0);
    uint16_t expected = before;
    for (int i = 0; i < 256; ++i) expected = random_step(expected);
    EXPECT_EQ(program.random.state, expected) << "256 candidates drawn, all rejected";
}

TEST_F(RandomModules, RandcStartsAtItsOffsetAndPicksIntervals) {
    const ModuleRecord rec = place(kRandc);
    set_input(rec, 3, 0x10);
    cycle();
    EXPECT_EQ(rec.output(), 0x10) << "first pass after placing";
    const std::vector<int> major_seen = outputs_over_edges(rec, 64);
    const std::set<int> major(major_seen.begin(), major_seen.end());
    // The outputs are the offset 10h plus 0, 4, 7 or 0Ch. Setting input 2 turns the 4 into a 3, so
    // 14h becomes 13h below.
    EXPECT_EQ(major, (std::set<int>{0x10, 0x14, 0x17, 0x1C}));
    set_input(rec, 2, 1);
    const std::vector<int> minor_seen = outputs_over_edges(rec, 64);
    const std::set<int> minor(minor_seen.begin(), minor_seen.end());
    EXPECT_EQ(minor, (std::set<int>{0x10, 0x13, 0x17, 0x1C}));
}

TEST_F(RandomModules, TrandRefillsOnItsStrobeAndReadsModuloTwelve) {
    const ModuleRecord rec = place(kTrand);
    // 0Eh is 14, and 14 modulo 12 selects place 2, where the default row holds 2.
    set_input(rec, 1, 0x0E);
    cycle();
    EXPECT_EQ(rec.output(), 2) << "default row";
    set_input(rec, 2, 1);
    cycles(3);
    // The first places match the low nibbles of the first draws: 1249h, 3492h, 58DBh and 7D64h
    // give 9, 2, 11 and 4.
    const std::array<uint8_t, 12> row{9, 2, 11, 4, 5, 7, 6, 0, 8, 1, 3, 10};
    EXPECT_EQ(tone_row(), row) << "one refill from 0000h while the strobe stays high";
    EXPECT_EQ(rec.output(), row[2]);
}

// Every start state gives a full row in bounded time, also the two fixed points of the step,
// from which the draws alone would never find a second value.
TEST(ToneRow, EveryStartStateGivesAPermutation) {
    pc::Memory memory;
    pc::Segment ds(memory, kDataSegment);
    for (uint32_t s = 0; s < 0x10000; ++s) {
        RandomState random{uint16_t(s), 0};
        refill_tone_row(ds, random);
        // Each value sets its own bit, so twelve places reach 0FFFh only if they hold 0 to 11 once
        // each; a repeat would leave a bit clear.
        uint16_t seen = 0;
        for (int i = 0; i < kToneRowLength; ++i)
            seen = uint16_t(seen | 1u << ds.u8(uint16_t(globals::tone_row + i)));
        ASSERT_EQ(seen, 0x0FFF) << "start state " << s;
    }
}

// A fixed point of the step draws one value for ever; the row is then completed in order.
TEST(ToneRow, AFixedPointOfTheStepCompletesTheRowInOrder) {
    pc::Memory memory;
    pc::Segment ds(memory, kDataSegment);
    ASSERT_EQ(random_step(0x5E0A), 0x5E0A);
    RandomState random{0x5E0A, 0};
    refill_tone_row(ds, random);
    // The low nibble of 5E0Ah gives the 10 in front; the other values follow in rising order with
    // 10 skipped.
    const uint8_t expected[kToneRowLength] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    for (int i = 0; i < kToneRowLength; ++i) EXPECT_EQ(ds.u8(uint16_t(globals::tone_row + i)), expected[i]);
}

TEST_F(RandomModules, OddzCountsLeadingZeros) {
    const ModuleRecord rec = place(kOddz);
    // A draw of 00h counts as 0 and not as 8. 1Fh is 00011111 in binary, so it gives 3.
    const std::pair<uint16_t, int> cases[] = {
        {0x00, 0}, {0x80, 0}, {0xFF, 0}, {0x01, 7}, {0x40, 1}, {0x1F, 3},
    };
    for (auto [state, out] : cases) {
        hold_random(state);
        // A held generator does not free oddz from its clock, so each case needs an edge; odds
        // below needs only a pass.
        clock_edge(rec);
        EXPECT_EQ(rec.output(), out) << "r " << state;
    }
}

TEST_F(RandomModules, OddsPicksByTheHighestSetBit) {
    const ModuleRecord rec = place(kOdds);
    for (uint16_t k = 2; k <= 5; ++k) set_input(rec, k, uint8_t(0x10 * k));
    set_input(rec, 6, 1);
    // Inputs 2 to 5 hold 20h, 30h, 40h and 50h, and input 6 adds 1. Bit 7 picks input 2, and each
    // lower bit down to bit 4 the next input, so 1Fh gives 51h. The last case keeps the 41h of the
    // case before it, so the order of the cases matters.
    const std::pair<uint16_t, int> cases[] = {
        {0x80, 0x21}, {0x7F, 0x31}, {0x1F, 0x51}, {0x20, 0x41}, {0x0F, 0x41},  // below 10h: stays
    };
    for (auto [state, out] : cases) {
        hold_random(state);
        cycle();
        EXPECT_EQ(rec.output(), out) << "r " << state;
    }
}

TEST_F(RandomModules, DithersChooseTheSecondWhenDitherExceedsTheDraw) {
    const ModuleRecord dither = place(kDither);
    const ModuleRecord dithzr = place(kDithzr);
    const ModuleRecord ddithr = place(kDdithr);
    set_input(dither, 3, 0x0A);
    set_input(dither, 4, 0x0B);
    set_input(dither, 5, 0x10);
    set_input(dithzr, 3, 0x0C);
    set_input(dithzr, 4, 0x20);
    struct Case {
        uint8_t d;
        uint16_t r;
        int dither, dithzr, ddithr;
    };
    // Equality chooses the first: D 80h takes the second at r 7Fh but not at r 80h. For dither
    // that is 0Bh or 0Ah plus the offset 10h; dithzr has 0 as its first choice, plus the offset
    // 20h; ddithr gives a bare 1 or 0. D 00h can exceed no draw.
    const Case cases[] = {
        {0x80, 0x7F, 0x1B, 0x2C, 1}, {0x80, 0x80, 0x1A, 0x20, 0}, {0x00, 0x00, 0x1A, 0x20, 0},
        {0xFF, 0xFE, 0x1B, 0x2C, 1}, {0xFF, 0xFF, 0x1A, 0x20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << int(c.d) << " r " << c.r);
        for (const ModuleRecord& rec : {dither, dithzr, ddithr}) set_input(rec, 2, c.d);
        hold_random(c.r);
        cycle();
        EXPECT_EQ(dither.output(), c.dither);
        EXPECT_EQ(dithzr.output(), c.dithzr);
        EXPECT_EQ(ddithr.output(), c.ddithr);
    }
}

TEST_F(RandomModules, DdithrActsOnlyOnClockEdgesWhenFree) {
    const ModuleRecord rec = place(kDdithr);
    set_input(rec, 2, 0x80);
    set_input(rec, 1, 1);
    cycles(4);  // one edge: draws 49h
    EXPECT_EQ(rec.output(), 1);
    // The clock stays high for four passes; a draw on each would have left 7D64h.
    EXPECT_EQ(program.random.state, 0x1249);
}

TEST_F(RandomModules, RatizFlipsBitsAndKeepsTheHighNibble) {
    const ModuleRecord rec = place(kRatiz);
    rec.set_output(0x5F);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x50) << "dither 0 holds its bit at 0";
    for (uint16_t k = 2; k <= 5; ++k) set_input(rec, k, 0xFF);
    hold_random(0x00FE);
    // Dither FFh exceeds r FEh, so every pass inverts the low nibble: 50h, 5Fh, 50h. The single
    // cycle after this is the third pass and leaves 5Fh.
    EXPECT_EQ(outputs_over_edges(rec, 1), (std::vector<int>{0x50}))
        << "held: two passes, each bit flipped twice";
    cycle();
    EXPECT_EQ(rec.output(), 0x5F);
    hold_random(0x00FF);
    cycle();
    EXPECT_EQ(rec.output(), 0x5F) << "no dither exceeds FFh";
}

TEST_F(RandomModules, RandpFollowsTheHoldByte) {
    const ModuleRecord rec = place(kRandp);
    hold_random(0x0001);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 1);
    globals.set_hold(kHoldSystem);
    // The generator is still held at 0001h, which gave 1 before, so the 0 comes from the hold
    // byte.
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0);
}

// Under a held generator: xran outputs 0, randc its offset, trand keeps its row, randp and
// oddz still wait for edges, the pickers act on every pass.
TEST_F(RandomModules, HeldGeneratorEffects) {
    const ModuleRecord xran = place(kXran4);
    const ModuleRecord randc = place(kRandc);
    const ModuleRecord trand = place(kTrand);
    const ModuleRecord oddz = place(kOddz);
    const ModuleRecord ddithr = place(kDdithr);
    set_input(randc, 3, 0x21);
    set_input(trand, 1, 3);
    set_input(ddithr, 2, 0xFF);
    // An edge while the generator still runs gives xran a nonzero output, so that the later 0
    // shows the effect of the hold.
    for (const ModuleRecord& rec : {xran, randc, oddz}) set_input(rec, 1, 1);
    cycle();
    ASSERT_NE(xran.output(), 0);
    hold_random(0x0101);
    set_input(trand, 2, 1);
    // The clocks go low before the held passes, so these three modules see no rising edge and any
    // change has to come from the hold.
    for (const ModuleRecord& rec : {xran, randc, oddz}) set_input(rec, 1, 0);
    // 33h is no count of zeros in a byte, so it would disappear if oddz wrote its output.
    oddz.set_output(0x33);
    cycles(3);
    EXPECT_EQ(xran.output(), 0);
    EXPECT_EQ(randc.output(), 0x21);
    EXPECT_EQ(trand.output(), 3) << "strobe ignored";
    EXPECT_EQ(oddz.output(), 0x33) << "no edge, no draw";
    EXPECT_EQ(ddithr.output(), 1) << "acts without a clock";
    EXPECT_EQ(program.random.state, 0x0101);
}

}  // namespace
}  // namespace zun
