// The main loop sleeping through the ticks between the passes that are due: the same cycles
// at the same ticks as a loop woken by every tick, at a fraction of the wake-ups.
#include <memory>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/main_loop.h"
#include "engine/pass_deadline.h"

namespace zun::test {
namespace {

using namespace globals;

// A program of its own, for running two loops side by side.
struct LoopRun {
    explicit LoopRun(uint8_t period) : program(clock) {
        program.midi_layer = std::make_unique<RecordingMidi>();
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        WorkspaceGlobals(program.ds).set_cycle_period(period);
        timer_install(program);
    }
    // What the timer and the BIOS time of day stood at in each cycle, over `ticks` ticks.
    struct AtCycle {
        uint32_t tick_count;
        uint16_t seconds;
        uint16_t bios_ticks;
        friend bool operator==(const AtCycle&, const AtCycle&) = default;
    };
    std::vector<AtCycle> cycles(uint32_t ticks) {
        std::vector<AtCycle> at;
        while (program.timer.tick_count < ticks) {
            if (main_loop_turn(program) != SchedulerOutcome::cycle_ran) continue;
            at.push_back({program.timer.tick_count, program.timer.seconds_count,
                          program.machine.memory().read16(0x46C)});
        }
        return at;
    }
    pc::FakeClock clock;
    Program program;
};

TEST(SleepingLoop, RunsEveryCycleAtTheSameTickAsALoopWokenByEveryTick) {
    for (uint8_t period : std::initializer_list<uint8_t>{uint8_t(12), uint8_t(242)}) {
        LoopRun ticking(period), sleeping(period);
        const pc::Registration through = sleeping.program.machine.sleep_through_ticks();
        const int ticking_waits = ticking.clock.waits();
        const int sleeping_waits = sleeping.clock.waits();
        // Every tick went through the handler: the seconds and the time of day agree too.
        const std::vector<LoopRun::AtCycle> expected = ticking.cycles(3000);
        EXPECT_EQ(sleeping.cycles(3000), expected) << int(period);
        ASSERT_GT(expected.size(), 10u);
        EXPECT_GT(expected.back().bios_ticks, 80);  // chained every 32nd tick
        // One wait per cycle, against one per tick.
        EXPECT_GE(ticking.clock.waits() - ticking_waits, 2900) << int(period);
        EXPECT_LE(sleeping.clock.waits() - sleeping_waits, int(expected.size()) + 8) << int(period);
    }
}

class PassDeadline : public EngineTest {
protected:
    void SetUp() override {
        timer_install(program);
        ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);  // countdown 12 from here
        ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
    }
    int64_t in_ticks(uint32_t n) { return program.machine.tick_due_ns(n); }
};

TEST_F(PassDeadline, FollowsTheSchedulersDecision) {
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(12));
    ticks(5);
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(7));

    program.state.external_sync = 1;  // a received clock wakes the loop, nothing else
    EXPECT_EQ(next_pass_due_ns(program), pc::Pit::kNever);
    g.set_u8(hold, 1);  // held: paced by the timer again
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(7));
    g.set_u8(hold, 0);
    program.state.external_sync = 0;

    g.set_u8(free_run, 1);
    EXPECT_EQ(next_pass_due_ns(program), 0);
}

TEST_F(PassDeadline, ActiveSensingTicksAreDueWhenEnabled) {
    g.set_cycle_period(242);
    program.timer.cycle_countdown = 242;
    const uint32_t to_sensing = 128 - (program.timer.tick_count & 0x7F);
    ConfigBlock(program.ds).set_active_sensing(0);
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(242));
    ConfigBlock(program.ds).set_active_sensing(1);
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(to_sensing));
    ticks(int(to_sensing));
    EXPECT_EQ(next_pass_due_ns(program), 0) << "not sent yet in this tick";
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
    program.timer.cycle_countdown = 242;
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(128));
}

TEST_F(PassDeadline, APageRequestAndPageZerosReadoutAreDue) {
    program.state.requested_page = 3;  // taken at the first idle pass
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(1));
    program.state.requested_page = 0;

    const int64_t soon = in_ticks(4);
    program.routines.time_readout_due = [soon](Program&) { return soon; };
    program.state.current_page = 1;
    EXPECT_EQ(next_pass_due_ns(program), in_ticks(12)) << "only page 0 shows the time";
    program.state.current_page = 0;
    EXPECT_EQ(next_pass_due_ns(program), soon);
}

TEST_F(PassDeadline, ExternalSyncWithoutAClockSleepsUntilOneComes) {
    const pc::Registration through = program.machine.sleep_through_ticks();
    program.state.external_sync = 1;
    const uint32_t before = program.timer.tick_count;
    EXPECT_EQ(main_loop_turn(program), SchedulerOutcome::idle);
    EXPECT_EQ(program.timer.tick_count - before, pc::Machine::kMaxSleepTicks);
    program.received.rx_realtime_counts[0] = 1;
    EXPECT_EQ(main_loop_turn(program), SchedulerOutcome::cycle_ran);
}

}  // namespace
}  // namespace zun::test
