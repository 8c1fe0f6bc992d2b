// The envelope and slew modules through whole scheduler cycles, so that TickBits and
// cycle_counter are the scheduler's: the ramps and their restarts, the envelopes' stage
// timing, and the slews' step counts in both directions.

#include <algorithm>
#include <utility>
#include <vector>

#include "modules/box_cells.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kVariy = 0x6A, kVariz = 0x69, kEnvmFast = 0x6D, kEnvmSlow = 0x6E, kSlew = 0xE5,
                  kXslew = 0xEB;

class EnvelopeModules : public test::ModuleProgramTest {
protected:
    EnvelopeModules()
        : ModuleProgramTest({.families = {envelope_handlers()}, .passes = test::Passes::whole_cycles}) {}

    // A module past its first run, in the cycle after a held one.
    ModuleRecord placed(uint8_t code) {
        const ModuleRecord rec = place(code);
        held_cycle();
        return rec;
    }
    // Each value the output takes and for how many cycles it keeps it, until `cycles` ran.
    std::vector<std::pair<int, int>> runs(const ModuleRecord& rec, int cycles) {
        std::vector<std::pair<int, int>> seen;
        for (int v : outputs(rec, cycles)) {
            if (!seen.empty() && seen.back().first == v)
                ++seen.back().second;
            else
                seen.push_back({v, 1});
        }
        return seen;
    }
};

TEST_F(EnvelopeModules, FirstRunSetsTheDefaults) {
    struct Case {
        uint8_t code;
        std::vector<int> inputs;
    };
    const Case cases[] = {
        {kVariy, {0x08, 0x63}},
        {kVariz, {0x08, 0x63}},
        {kEnvmFast, {0x00, 0x03, 0x63, 0x06, 0x32, 0x01, 0x00}},
        {kEnvmSlow, {0x00, 0x03, 0x63, 0x06, 0x32, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        const ModuleRecord rec = placed(c.code);
        for (size_t k = 0; k < c.inputs.size(); ++k)
            EXPECT_EQ(rec.word(uint16_t(k + 1)), constant_cell(uint8_t(c.inputs[k])))
                << int(c.code) << " word " << k + 1;
    }
}

TEST_F(EnvelopeModules, VariyRampsUpAndDown) {
    const ModuleRecord rec = placed(kVariy);
    set_input(rec, 1, 0x01);
    set_input(rec, 2, 0x03);
    EXPECT_EQ(outputs(rec, 9), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
    EXPECT_EQ(hex_at(rec, 2), "02");
    set_input(rec, 2, 0x05);  // a new range restarts at 0, rising
    EXPECT_EQ(outputs(rec, 3), (std::vector<int>{0, 1, 2}));
    globals.set_hold(kHoldHalt);
    cycle();
    EXPECT_EQ(rec.output(), 0);
    globals.set_hold(0);
    EXPECT_EQ(outputs(rec, 2), (std::vector<int>{0, 1}));  // range last seen was cleared
}

TEST_F(EnvelopeModules, VariyStepsOnTheTicksOfItsPeriod) {
    const ModuleRecord rec = placed(kVariy);
    set_input(rec, 1, 0x04);
    EXPECT_EQ(outputs(rec, 9), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
    set_input(rec, 2, 0x00);
    cycle();
    EXPECT_EQ(rec.output(), 0);
}

// Under RandomHold the state does not move, so every peak is the same: (10h x 80h >> 8) + 1.
TEST_F(EnvelopeModules, VarizUnderRandomHoldPicksOnePeak) {
    const ModuleRecord rec = placed(kVariz);
    set_input(rec, 1, 0x01);
    set_input(rec, 2, 0x10);
    hold_random(0x0080);
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round) {
        for (int v = 0; v <= 9; ++v) expected.push_back(v);
        for (int v = 8; v >= 1; --v) expected.push_back(v);
    }
    EXPECT_EQ(outputs(rec, int(expected.size())), expected);
    EXPECT_EQ(program.random.state, 0x0080);
}

TEST_F(EnvelopeModules, VarizPeaksStayWithinTheRange) {
    const ModuleRecord rec = placed(kVariz);
    set_input(rec, 1, 0x01);
    set_input(rec, 2, 0x07);
    int highest = 0;
    for (int v : outputs(rec, 400)) {
        EXPECT_LE(v, 7);
        highest = std::max(highest, v);
    }
    EXPECT_GT(highest, 1);
}

// Defaults: from 00h up by one every 3 ticks to 63h, down every 6 to 32h, down every tick
// to 00h, then at rest.
TEST_F(EnvelopeModules, FastEnvelopeRunsItsThreeStages) {
    const ModuleRecord rec = placed(kEnvmFast);
    set_input(rec, 1, 0x01);
    const std::vector<std::pair<int, int>> seen = runs(rec, 2 + 3 * 0x63 + 6 * (0x63 - 0x32) + 0x32 + 20);
    ASSERT_EQ(seen.size(), size_t(0x63 + (0x63 - 0x32) + 0x32 + 1));
    EXPECT_EQ(seen.front(), std::make_pair(0, 2));  // the strobe pass and one more before tick 3
    for (int v = 1; v < 0x63; ++v) EXPECT_EQ(seen[size_t(v)], std::make_pair(v, 3)) << v;
    for (int i = 1; i < 0x63 - 0x32; ++i) EXPECT_EQ(seen[size_t(0x63 + i)], std::make_pair(0x63 - i, 6)) << i;
    for (int v = 0x31; v >= 1; --v)
        EXPECT_EQ(seen[size_t(0x63 + 0x31 + 0x32 - v)], std::make_pair(v, 1)) << v;
    EXPECT_EQ(seen.back().first, 0);
    EXPECT_EQ(low_byte(rec, 9).get(), 0);  // idle
    EXPECT_FALSE(lit(rec, 0, 0));
}

TEST_F(EnvelopeModules, FastEnvelopeRestartsFromItsLastValueAtOnce) {
    const ModuleRecord rec = placed(kEnvmFast);
    set_input(rec, 1, 0x01);
    cycles(40);
    EXPECT_GT(rec.output(), 5);
    EXPECT_TRUE(lit(rec, 0, 0));
    set_input(rec, 1, 0x00);
    cycle();
    set_input(rec, 7, 0x70);  // above the first target: the first stage falls
    set_input(rec, 1, 0x01);
    cycle();
    EXPECT_EQ(rec.output(), 0x70);
    cycles(30);
    EXPECT_LT(rec.output(), 0x70);
    EXPECT_EQ(low_byte(rec, 10).get(), 0xFF);
}

// A stage whose target is the output already has step 0 and ends at its next tick.
TEST_F(EnvelopeModules, FastEnvelopeStageOnItsOwnTarget) {
    const ModuleRecord rec = placed(kEnvmFast);
    set_input(rec, 3, 0x00);  // first target = start value
    set_input(rec, 2, 0x02);
    set_input(rec, 1, 0x01);
    cycle();
    EXPECT_EQ(low_byte(rec, 10).get(), 0x00);
    EXPECT_EQ(low_byte(rec, 9).get(), 1);
    cycle();  // tick 2 of the period
    EXPECT_EQ(low_byte(rec, 9).get(), 2);
    EXPECT_EQ(rec.output(), 0);
}

TEST_F(EnvelopeModules, SlowEnvelopeWithNoTimeJumpsStageByStage) {
    const ModuleRecord rec = placed(kEnvmSlow);
    for (uint16_t k : std::initializer_list<uint16_t>{2, 4, 6}) set_input(rec, k, 0x00);
    set_input(rec, 7, 0x10);
    set_input(rec, 1, 0x01);
    EXPECT_EQ(outputs(rec, 5), (std::vector<int>{0x63, 0x32, 0x10, 0x10, 0x10}));
    EXPECT_EQ(spare_low(rec).get(), 0);
}

// Each stage glides in 128 steps of its time; the next begins in the pass after.
TEST_F(EnvelopeModules, SlowEnvelopeGlidesThroughEachStage) {
    const ModuleRecord rec = placed(kEnvmSlow);
    set_input(rec, 2, 0x01);
    set_input(rec, 4, 0x02);
    set_input(rec, 1, 0x01);
    cycle();
    EXPECT_EQ(rec.output(), 0x00);
    const std::vector<int> rise = outputs(rec, 128);
    EXPECT_TRUE(std::is_sorted(rise.begin(), rise.end()));
    EXPECT_EQ(rise[126], 0x62);
    EXPECT_EQ(rise[127], 0x63);
    // Downward over 31h the glide ends at step 126, here of two passes each.
    const std::vector<int> fall = outputs(rec, 1 + 256);
    EXPECT_EQ(fall[0], 0x63);
    EXPECT_TRUE(std::is_sorted(fall.rbegin(), fall.rend()));
    EXPECT_EQ(fall[252], 0x32);
    EXPECT_EQ(fall[251], 0x33);
    EXPECT_TRUE(lit(rec, 0, 0));
}

struct SlewCase {
    uint8_t a, b, r;
    std::vector<int> outputs;  // from the pass that starts the slew, one per cycle
};

// After the held cycle cycle_counter counts 1, 2, ...: the slew steps on even counts.
TEST_F(EnvelopeModules, SlewStepsOnEvenCycles) {
    // clang-format off
    const SlewCase cases[] = {
        {0x10, 0x20, 0x04, {0x10, 0x14, 0x14, 0x18, 0x18, 0x1C, 0x1C, 0x20, 0x20}},
        {0x10, 0x20, 0x00, {0x20, 0x20}},                 // rate 0 jumps in the same pass
        {0x80, 0x7F, 0x01, {0x80, 0x7F, 0x7F}},
        {0x80, 0x7F, 0xFF, {0x80, 0x7F, 0x7F}},           // one step downward, whatever the rate
        {0x20, 0x10, 0x04, {0x20, 0x1C, 0x1C, 0x18, 0x18, 0x14, 0x14, 0x10}},
        {0x00, 0xFF, 0x03, {0x00, 0x55, 0x55, 0xAA, 0xAA, 0xFF, 0xFF}},
    };
    // clang-format on
    for (const SlewCase& c : cases) {
        test::ModuleProgram m({.families = {envelope_handlers()}, .passes = test::Passes::whole_cycles});
        const ModuleRecord rec = m.place(kSlew);
        m.held_cycle();
        m.set_input(rec, 1, c.a);
        m.set_input(rec, 2, c.b);
        m.set_input(rec, 3, c.r);
        EXPECT_EQ(m.outputs(rec, int(c.outputs.size())), c.outputs)
            << int(c.a) << "->" << int(c.b) << " r " << int(c.r);
    }
}

TEST_F(EnvelopeModules, SlewStepsInEveryHeldCycle) {
    const ModuleRecord rec = placed(kSlew);
    set_input(rec, 1, 0x10);
    set_input(rec, 2, 0x20);
    set_input(rec, 3, 0x04);
    globals.set_hold(kHoldHalt);
    EXPECT_EQ(outputs(rec, 5), (std::vector<int>{0x10, 0x14, 0x18, 0x1C, 0x20}));
}

// Wired to its own output, the slew goes on from wherever it stands when b changes; while
// it runs, a change of b is not looked at.
TEST_F(EnvelopeModules, SlewWiredToItsOutputFollowsB) {
    const ModuleRecord rec = placed(kSlew);
    wire(rec, 1, rec);
    set_input(rec, 2, 0x20);
    set_input(rec, 3, 0x02);
    EXPECT_EQ(outputs(rec, 5), (std::vector<int>{0x00, 0x10, 0x10, 0x20, 0x20}));
    set_input(rec, 2, 0x10);
    EXPECT_EQ(outputs(rec, 3), (std::vector<int>{0x20, 0x20, 0x18}));  // on from a, its own output
    set_input(rec, 2, 0x40);  // not looked at until the running slew ends at 10h
    EXPECT_EQ(outputs(rec, 4), (std::vector<int>{0x18, 0x10, 0x10, 0x28}));
}

// A loaded record may hold a running slew with rate 0: it ends at its target.
TEST_F(EnvelopeModules, SlewRunningWithoutARateEndsAtTheTarget) {
    const ModuleRecord rec = placed(kSlew);
    set_input(rec, 1, 0x30);
    set_input(rec, 2, 0x40);
    rec.set_output(0x30);
    rec.set_word(5, 0x4030);
    rec.set_spare_word(0x0100);
    cycles(2);
    EXPECT_EQ(rec.output(), 0x40);
    EXPECT_EQ(spare_high(rec).get() & 1, 0);
}

TEST_F(EnvelopeModules, XslewTakes256StepsUpward) {
    const ModuleRecord rec = placed(kXslew);
    set_input(rec, 2, 0xFF);
    set_input(rec, 3, 0x01);
    cycle();
    const std::vector<int> seen = outputs(rec, 257);
    EXPECT_EQ(seen[0], 0x00);
    EXPECT_EQ(seen[254], 0xFE);
    EXPECT_EQ(seen[255], 0xFF);
    EXPECT_EQ(seen[256], 0xFF);
    EXPECT_EQ(spare_high(rec).get() & 1, 0);
}

TEST_F(EnvelopeModules, XslewReadsItsTimeAtEveryStep) {
    const ModuleRecord rec = placed(kXslew);
    set_input(rec, 1, 0x80);
    set_input(rec, 2, 0x7F);
    set_input(rec, 3, 0x02);
    EXPECT_EQ(outputs(rec, 3), (std::vector<int>{0x80, 0x80, 0x7F}));  // one step of 2 passes

    set_input(rec, 1, 0x00);
    set_input(rec, 2, 0xFF);
    set_input(rec, 3, 0x03);
    EXPECT_EQ(outputs(rec, 4), (std::vector<int>{0x00, 0x00, 0x00, 0x00}));
    set_input(rec, 3, 0x00);
    cycles(2);  // the countdown still had its 3
    EXPECT_EQ(rec.output(), 0x00);
    cycle();
    EXPECT_EQ(rec.output(), 0xFF);  // a time of 0 at a step jumps to b
    set_input(rec, 2, 0x44);
    cycle();
    EXPECT_EQ(rec.output(), 0x44);
}

}  // namespace
}  // namespace zun
