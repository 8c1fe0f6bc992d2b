// The timer modules: strobes, delays and pulse lengths counted in cycles, clock edges,
// timer ticks and seconds.

#include <utility>
#include <vector>

#include "modules/timing_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kLtimel = 0xD9, kCtimer = 0xBE, kAtimer = 0xBC, kStimer = 0xBD;

TEST(LtimelPulse, CountsCyclesFromTheStrobe) {
    struct Case {
        const char* what;
        uint8_t delay, length, hold_byte;
        std::vector<int> strobe;
        std::vector<int> outputs;
    } cases[] = {
        {"delay 0, length 3", 0, 3, 0, {1, 1, 1, 1, 1}, {1, 1, 1, 0, 0}},
        {"delay 2, length 2", 2, 2, 0, {1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 0, 0}},
        {"length 0 stays up until the next strobe", 0, 0, 0, {1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}},
        {"length 0 after a delay, strobed again", 1, 0, 0, {1, 0, 0, 1, 0}, {0, 1, 1, 0, 1}},
        {"strobes are ignored until idle", 3, 1, 0, {1, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 1, 0, 0, 0}},
        {"the hold byte lengthens the pulse", 0, 0, kHoldHalt, {1, 1, 1, 1}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(kLtimel);
        TimingProgram::set_input(rec, 2, c.delay);
        TimingProgram::set_input(rec, 3, c.length);
        std::vector<int> seen;
        for (int s : c.strobe) {
            TimingProgram::set_input(rec, 1, uint8_t(s));
            run.globals.set_hold(c.hold_byte);
            run.cycle();
            seen.push_back(rec.output());
        }
        EXPECT_EQ(seen, c.outputs);
    }
}

// ctimer's strobe flag starts set and its clock flag clear; a strobe restarts it at any time
// and the clock input is not looked at in the strobe's pass.
TEST(CtimerPulse, CountsClockEdgesFromTheStrobe) {
    struct Pass {
        uint8_t clock, strobe;
        int output;
    };
    struct Case {
        const char* what;
        uint8_t delay, length;
        std::vector<Pass> passes;
    } cases[] = {
        {"a strobe right after placing needs a zero first",
         2,
         1,
         {{0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 1}, {1, 1, 0}}},
        {"a new strobe restarts the delay",
         2,
         1,
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 1}}},
        {"delay 0 rises with the strobe",
         0,
         2,
         {{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 1, 1}, {1, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(kCtimer);
        TimingProgram::set_input(rec, 3, c.delay);
        TimingProgram::set_input(rec, 4, c.length);
        for (size_t i = 0; i < c.passes.size(); ++i) {
            TimingProgram::set_input(rec, 1, c.passes[i].clock);
            TimingProgram::set_input(rec, 2, c.passes[i].strobe);
            run.cycle();
            EXPECT_EQ(rec.output(), c.passes[i].output) << "pass " << i + 1;
        }
    }
}

struct TimedPass {
    uint16_t now;
    uint8_t strobe;
    int output;
};

struct TimedCase {
    const char* what;
    uint8_t delay, length, shift;
    std::vector<TimedPass> passes;
};

// clang-format off
// The tests are strict: the output rises at the first pass more than delay << shift units
// after the strobe, and falls more than length << shift units after it rose.
const TimedCase kTimedCases[] = {
    {"delay 0Ah, length 3",
     0x0A,
     3,
     0,
     {{1000, 1, 0}, {1005, 1, 0}, {1010, 1, 0}, {1011, 1, 1}, {1014, 1, 1}, {1015, 1, 0}}},
    {"shift 1 doubles both", 0x05, 2, 1, {{50, 1, 0}, {60, 1, 0}, {61, 1, 1}, {65, 1, 1}, {66, 1, 0}}},
    {"the time wraps at 16 bits", 0x0A, 1, 0, {{0xFFFA, 1, 0}, {0x0004, 1, 0}, {0x0005, 1, 1}, {0x0007, 1, 0}}},
    {"strobes are ignored until idle",
     0x04,
     1,
     0,
     {{0, 1, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 1}, {7, 1, 0}, {8, 0, 0}, {9, 1, 0}, {14, 1, 1}}},
    {"delay 0 rises with the strobe", 0, 2, 0, {{7, 0, 0}, {8, 1, 1}, {10, 1, 1}, {11, 1, 0}}},
    {"length 0 stays up until the next strobe",
     0x01,
     0,
     0,
     {{0, 1, 0}, {2, 1, 1}, {900, 1, 1}, {901, 0, 1}, {902, 1, 0}, {904, 1, 1}}},
    {"shift 16 makes both limits 0", 0x10, 1, 16, {{0, 1, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 0}}},
};
// clang-format on

void run_timed(uint8_t code, bool seconds) {
    for (const TimedCase& c : kTimedCases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        const ModuleRecord rec = run.place(code);
        TimingProgram::set_input(rec, 2, c.delay);
        TimingProgram::set_input(rec, 3, c.length);
        TimingProgram::set_input(rec, 4, c.shift);
        for (const TimedPass& pass : c.passes) {
            if (seconds)
                run.program.timer.seconds_count = pass.now;
            else
                run.program.timer.tick_count = 0x30000u + pass.now;  // only the low 16 bits count
            TimingProgram::set_input(rec, 1, pass.strobe);
            run.cycle();
            EXPECT_EQ(rec.output(), pass.output) << "at " << pass.now;
        }
    }
}

TEST(AtimerPulse, CountsTimerTicks) { run_timed(kAtimer, false); }
TEST(StimerPulse, CountsSeconds) { run_timed(kStimer, true); }

// Without a length the pulse would stay up until the next strobe; the hold byte makes the
// phase a holding one instead, with a limit of 0 ticks.
TEST_F(TimingTest, TheHoldByteEndsAnAtimerPulseWithoutLength) {
    const ModuleRecord rec = place(kAtimer);
    set_input(rec, 1, 1);
    globals.set_hold(kHoldSystem);
    const std::pair<uint32_t, int> passes[] = {{100, 1}, {100, 1}, {101, 0}, {500, 0}};
    for (const auto& [tick, output] : passes) {
        program.timer.tick_count = tick;
        cycle();
        EXPECT_EQ(rec.output(), output) << "at " << tick;
    }
}

}  // namespace
}  // namespace zun::test
