// The clock modules through whole calculation cycles: their firing patterns from the
// dividers and measure starts, holds and their release, edges, gates and readouts.

#include <string>
#include <utility>
#include <vector>

#include "modules/timing_fixture.h"
#include "shared/random_state.h"

namespace zun::test {
namespace {

constexpr uint8_t kBeta = 0xE1, kSecs = 0x92, kMclk = 0xB3, kMclock = 0xBA, kMuclk = 0xE6, kSyclk = 0xE7,
                  kKlock = 0x0D, kClock = 0x0E, kIclock = 0x03, kKclock = 0x9B, kNrand = 0xC1;

using Inputs = std::vector<std::pair<uint16_t, uint8_t>>;

// The entries in fires are cycle numbers, counted from 1 after the held cycle, in which the output
// is non-zero. A gate several cycles long therefore lists each of its cycles, and an empty list
// means silence for the whole run.
struct PatternCase {
    const char* what;
    uint8_t code;
    Inputs inputs;
    int cycles;
    std::vector<int> fires;
};

// Set up under one held cycle (cycle 0), so cycle 1 is measure 1 and the dividers expire n
// cycles after the held one; a measure is 96 cycles.
TEST(ClockPatterns, FireInTheCyclesTheirPeriodsGive) {
    // The syclk period is 3 << shift, cut to 8 bits: shift 7 gives 384 - 256 = 128, and shift 9
    // counts as 1, so 6. Kclock merges its two counts, and cycle 15, which both 3 and 5 reach, is
    // listed once. The clock tempo is a signed correction taken off the period: FFh is -1 and
    // gives 13, while 1 gives 11; the gates are a quarter of the period, rounded down. For klock,
    // speed 171 at shift 0 gives 513, whose low byte is 1.
    const PatternCase cases[] = {
        {"syclk defaults: every eighth note", kSyclk, {}, 40, {12, 24, 36}},
        {"syclk shift 0: every 32nd note", kSyclk, {{3, 0}}, 10, {3, 6, 9}},
        {"syclk shift 7: 384 cycles wrap to 128", kSyclk, {{3, 7}}, 260, {128, 256}},
        {"syclk shift 9 counts as 1", kSyclk, {{3, 9}}, 13, {6, 12}},
        {"syclk speed 0 stops", kSyclk, {{2, 0}}, 30, {}},
        {"muclk defaults: every 12", kMuclk, {}, 30, {12, 24}},
        {"muclk count 0: every 256th, not never", kMuclk, {{2, 0}}, 300, {256}},
        {"kclock unwired: every 256th", kKclock, {}, 300, {256}},
        {"kclock counts 3 and 5", kKclock, {{2, 3}, {3, 5}}, 16, {3, 5, 6, 9, 10, 12, 15}},
        {"mclock defaults: every measure", kMclock, {}, 200, {1, 97, 193}},
        {"mclock 0 never fires", kMclock, {{2, 0}}, 200, {}},
        {"mclock 2: every second measure", kMclock, {{2, 2}}, 300, {97, 289}},
        {"mclock 65 fires like 1", kMclock, {{2, 65}}, 200, {1, 97, 193}},
        {"mclk delay 0: the measure start", kMclk, {}, 100, {1, 97}},
        {"mclk delay 2", kMclk, {{2, 2}}, 100, {3, 99}},
        {"mclk delay FFh spans measure starts without restarting", kMclk, {{2, 0xFF}}, 300, {256}},
        {"clock defaults: 3-cycle gate every 12", kClock, {}, 26, {1, 2, 3, 13, 14, 15, 25, 26}},
        {"clock tempo FFh: every 13", kClock, {{4, 0xFF}}, 29, {1, 2, 3, 14, 15, 16, 27, 28, 29}},
        {"clock tempo 1: every 11", kClock, {{4, 1}}, 24, {1, 2, 12, 13, 23, 24}},
        {"clock speed 0 stops", kClock, {{2, 0}}, 30, {}},
        {"klock defaults: 2-cycle gate every 12", kKlock, {}, 26, {12, 13, 24, 25}},
        {"klock shift 0: gate of at least 1", kKlock, {{3, 0}}, 10, {3, 6, 9}},
        {"klock period 1: the wait wraps to 256", kKlock, {{2, 171}, {3, 0}}, 300, {1, 257}},
        {"klock speed 0 stops", kKlock, {{2, 0}}, 30, {}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(c.code);
        run.held_cycle();
        // The inputs are set after the held cycle, so that cycle runs on the defaults and cycle 1
        // is the first to see the values of the case.
        for (const auto& [k, v] : c.inputs) TimingProgram::set_input(rec, k, v);
        EXPECT_EQ(run.firing_cycles(rec, c.cycles), c.fires);
    }
}

// No held cycle comes first here, so the dividers already count as expired in cycle 1. That is why
// syclk fires at 1, 13 and 25 and not at 12, 24 and 36 as in the table above.
TEST_F(TimingTest, AFreshStartFiresEveryClockInTheFirstCycle) {
    const ModuleRecord sy = place(kSyclk);
    const ModuleRecord cl = place(kClock);
    const ModuleRecord kl = place(kKlock);
    std::vector<int> sy_fires, cl_fires, kl_fires;
    for (int i = 1; i <= 26; ++i) {
        cycle();
        if (sy.output()) sy_fires.push_back(i);
        if (cl.output()) cl_fires.push_back(i);
        if (kl.output()) kl_fires.push_back(i);
    }
    EXPECT_EQ(sy_fires, (std::vector<int>{1, 13, 25}));
    EXPECT_EQ(cl_fires, (std::vector<int>{1, 2, 3, 13, 14, 15, 25, 26}));
    EXPECT_EQ(kl_fires, (std::vector<int>{1, 2, 13, 14, 25, 26}));
}

TEST_F(TimingTest, GatesCarryTheVelocityInput) {
    const ModuleRecord cl = place(kClock);
    const ModuleRecord kl = place(kKlock);
    cycle();
    EXPECT_EQ(cl.output(), 0x3F);
    EXPECT_EQ(kl.output(), 0x3F);
    // Cycle 2 is still inside both gates, which last 3 and 2 cycles. The new values show at once,
    // so the velocity is read in each gate cycle and not kept from the gate's start.
    set_input(cl, 6, 0x64);
    set_input(kl, 5, 0x65);
    cycle();
    EXPECT_EQ(cl.output(), 0x64);
    EXPECT_EQ(kl.output(), 0x65);
}

// The hold byte makes every held cycle a measure start with every divider bit set; after it
// the divider clocks run from the last held cycle and clock restarts at measure 1.
TEST_F(TimingTest, ReleasingTheHoldByteRestartsTheClocksInPhase) {
    const ModuleRecord sy = place(kSyclk);
    const ModuleRecord cl = place(kClock);
    std::vector<int> sy_fires, cl_fires;
    for (int i = 1; i <= 36; ++i) {
        // Cycles 6 to 8 are held. Syclk then counts 12 from cycle 8 and fires at 20 and 32, where
        // it would have fired at 13 and 25. Clock opens its gate in cycle 9, the first free one,
        // and repeats every 12 from there.
        globals.set_hold(i >= 6 && i <= 8 ? kHoldHalt : 0);
        cycle();
        if (sy.output()) sy_fires.push_back(i);
        if (cl.output()) cl_fires.push_back(i);
    }
    EXPECT_EQ(sy_fires, (std::vector<int>{1, 20, 32}));
    EXPECT_EQ(cl_fires, (std::vector<int>{1, 2, 3, 9, 10, 11, 21, 22, 23, 33, 34, 35}));
}

TEST_F(TimingTest, ClockHeldByItsInputWaitsForTheNextMeasureStart) {
    const ModuleRecord cl = place(kClock);
    std::vector<int> fires;
    for (int i = 1; i <= 100; ++i) {
        // Unlike the hold byte, the module's own Hold input leaves the measures running. Clock
        // drops the gates due at 13, 25 and so on and stays silent until the next measure start, 1
        // + 96 = 97, so the run has to go past that cycle.
        set_input(cl, 1, i >= 5 && i <= 7 ? 1 : 0);
        cycle();
        if (cl.output()) fires.push_back(i);
    }
    EXPECT_EQ(fires, (std::vector<int>{1, 2, 3, 97, 98, 99}));
}

TEST_F(TimingTest, KlockHeldByItsInputFreezesItsCountdowns) {
    const ModuleRecord kl = place(kKlock);
    std::vector<int> fires;
    for (int i = 1; i <= 40; ++i) {
        // The first gate is over before the hold begins, so only the wait is frozen. Its end moves
        // from cycle 13 to 16, and after the late start at 25 the spacing is 12 again.
        set_input(kl, 1, i >= 3 && i <= 5 ? 1 : 0);
        cycle();
        if (kl.output()) fires.push_back(i);
    }
    // The wait ends 3 cycles late, between two ticks, so it waits for the tick of cycle 25.
    EXPECT_EQ(fires, (std::vector<int>{1, 2, 25, 26, 37, 38}));
}

// The output is the low byte of count >> shift, ANDed with the mask. From 2 with mask 4 the counts
// 3 to 8 give 0, 4, 4, 4, 4, 0. The Hold input forces 0 and does not freeze the last value.
TEST(BetaCount, ShiftsAndMasksTheCycleCount) {
    struct Case {
        const char* what;
        uint8_t hold, shift, mask;
        // The cycle raises the counter before the module reads it, so the first output belongs to
        // this value plus one: 01FEh gives 1FFh, shown as FFh.
        uint16_t counter_before;
        std::vector<int> outputs;
    } cases[] = {
        {"unwired mask gives 0", 0, 0, 0x00, 0, {0, 0, 0}},
        {"mask FFh, shift 0: the count", 0, 0, 0xFF, 0, {1, 2, 3}},
        {"the count modulo 256", 0, 0, 0xFF, 0x01FE, {0xFF, 0x00, 0x01}},
        {"shift 1 halves it", 0, 1, 0xFF, 0, {0, 1, 1, 2}},
        {"shift 8 gives the high byte", 0, 8, 0xFF, 0x01FE, {1, 2, 2}},
        {"mask 4 picks a bit", 0, 0, 0x04, 2, {0, 4, 4, 4, 4, 0}},
        {"shift 16 gives 0", 0, 16, 0xFF, 0x1234, {0, 0}},
        {"its Hold input gives 0", 1, 0, 0xFF, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(kBeta);
        TimingProgram::set_input(rec, 1, c.hold);
        TimingProgram::set_input(rec, 2, c.shift);
        TimingProgram::set_input(rec, 3, c.mask);
        run.program.state.cycle_counter = c.counter_before;
        // The length of the expected list sets how many cycles are run.
        EXPECT_EQ(run.outputs(rec, int(c.outputs.size())), c.outputs);
    }
}

// Two edges in one pass give one pulse; an edge in the pass after a pulse is lost.
TEST_F(TimingTest, IclockPulsesOnceForEdgesOfAnyInput) {
    const ModuleRecord ic = place(kIclock);
    struct Pass {
        uint8_t in[4];
        int output;
    } script[] = {
        {{1, 1, 0, 0}, 1}, {{1, 1, 0, 0}, 0}, {{0, 1, 0, 0}, 0}, {{1, 1, 0, 0}, 1},
        {{1, 1, 1, 0}, 0}, {{1, 1, 1, 1}, 1}, {{1, 1, 1, 1}, 0},
    };
    // In pass 3 the first input falls, which lets it fire again in pass 4. The third input rises
    // in pass 5, right after that pulse, and is lost for good: the pulse in pass 6 comes from the
    // fourth input.
    for (const Pass& pass : script) {
        for (uint16_t k = 0; k < 4; ++k) set_input(ic, uint16_t(2 + k), pass.in[k]);
        cycle();
        EXPECT_EQ(ic.output(), pass.output);
    }
}

// A hold delays an edge here and does not drop it, as long as the input is still up when the hold
// ends.
TEST_F(TimingTest, IclockHeldLeavesItsEdgeFlagsAlone) {
    const ModuleRecord ic = place(kIclock);
    set_input(ic, 1, 1);
    set_input(ic, 2, 1);
    cycle();
    EXPECT_EQ(ic.output(), 0);
    set_input(ic, 1, 0);
    cycle();
    EXPECT_EQ(ic.output(), 1) << "the input rose while held, so its flag is still clear";
}

TEST(NrandTrigger, FiresOnATickWhenTheDitherExceedsTheDraw) {
    struct Case {
        const char* what;
        uint8_t dither;
        std::vector<int> fires;
    } cases[] = {
        {"dither above the draw 80h", 0x81, {1, 2, 3, 4}},
        {"dither equal to the draw", 0x80, {}},
        {"dither 0 never", 0x00, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(kNrand);
        // With this input at 1 each cycle is a tick, so the dither comparison alone decides which
        // cycles fire.
        TimingProgram::set_input(rec, 2, 1);
        TimingProgram::set_input(rec, 3, c.dither);
        // The comparison uses the low byte of the draw, 80h, and is strict: 81h fires and 80h does
        // not.
        run.program.random = {0x1280, 1};  // held: every draw is 1280h
        EXPECT_EQ(run.firing_cycles(rec, 4), c.fires);
    }
}

// The generator belongs to the program and not to the module, so a draw made while held would
// shift the sequence for its other users. The step from 1249h to 3492h is a single one, which
// confirms that the held cycle took none.
TEST_F(TimingTest, NrandStepsTheSharedGeneratorUnlessHeld) {
    const ModuleRecord rec = place(kNrand);
    cycle();
    EXPECT_EQ(program.random.state, 0x1249);
    set_input(rec, 1, 1);
    cycle();
    EXPECT_EQ(program.random.state, 0x1249) << "a held nrand draws nothing";
    set_input(rec, 1, 0);
    cycle();
    EXPECT_EQ(program.random.state, 0x3492);
}

TEST_F(TimingTest, SecsCountsSecondsMinutesAndShowsThem) {
    const ModuleRecord rec = place(kSecs);
    auto readout = [&] {
        return std::string{char(box_char(rec, 3, 0)), char(box_char(rec, 3, 1)), char(box_char(rec, 3, 2))};
    };
    // With the seconds count at 0, the elapsed time is 0 - B83Eh = 47C2h in 16 bits. The output is
    // its low byte, C2h, which the readout shows in decimal as 194.
    cycle();
    EXPECT_EQ(rec.output(), 0xC2) << "a new secs counts from second B83Eh";
    EXPECT_EQ(readout(), "194");

    set_input(rec, 1, 1);
    // The held cycle freezes the output but also moves the starting second to 100, so the cases
    // below count from 100 and depend on this step having run.
    program.timer.seconds_count = 100;
    cycle();
    EXPECT_EQ(rec.output(), 0xC2) << "held: frozen";
    set_input(rec, 1, 0);

    // Input 2 picks the reading: 0 is the elapsed seconds, 1 the seconds within the minute, 2 the
    // minutes. At 400 the elapsed time is 300, giving 300 - 256 = 44, or 0 within the minute. At
    // 10 it wraps to 65446, whose low byte is 166 and whose 1090 minutes leave 66.
    struct Case {
        uint16_t seconds;
        uint8_t m;
        int output;
        const char* shown;
    } cases[] = {
        {165, 0, 65, "065"}, {165, 1, 5, ":05"}, {165, 2, 1, "001"},  {165, 7, 1, "001"},
        {400, 0, 44, "044"}, {400, 1, 0, ":00"}, {10, 0, 166, "166"}, {10, 2, 66, "066"},
    };
    for (const Case& c : cases) {
        // The label joins both numbers, so 165 with input 1 reads 1651.
        SCOPED_TRACE(c.seconds * 10 + c.m);
        program.timer.seconds_count = c.seconds;
        set_input(rec, 2, c.m);
        cycle();
        EXPECT_EQ(rec.output(), c.output);
        EXPECT_EQ(readout(), c.shown);
    }
}

TEST_F(TimingTest, SecsReadoutTakesItsAttributeOnlyDuringADrag) {
    const ModuleRecord rec = place(kSecs);
    cycle();
    EXPECT_EQ(box_attr(rec, 3, 0), 0x00);
    // The flag is set directly, with no drag on this module, so a drag anywhere in the program is
    // enough to change the attribute.
    program.state.value_drag_active = 1;
    cycle();
    EXPECT_EQ(box_attr(rec, 3, 0), 0x06);
    EXPECT_EQ(box_attr(rec, 3, 2), 0x06);
}

}  // namespace
}  // namespace zun::test
