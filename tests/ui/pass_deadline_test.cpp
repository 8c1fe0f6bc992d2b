// When the main loop's next pass is due: the scheduler's next cycle, a waiting page request
// and page 0's clock.
#include "ui/pass_deadline.h"

#include "editor/time_readout.h"
#include "engine/engine_fixture.h"

namespace zun::test {
namespace {

using namespace globals;

class PassDeadline : public EngineTest {
protected:
    void SetUp() override {
        timer_install(program);
        ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);  // countdown 12 from here
        ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
        program.state.current_page = 1;  // no clock shown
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

    EXPECT_EQ(next_pass_due_ns(program), in_ticks(12)) << "only page 0 shows the time";
    program.state.current_page = 0;
    const int64_t readout = time_readout_due_ns(program);
    ASSERT_LT(readout, in_ticks(12));  // the colon turns at the next tick
    EXPECT_EQ(next_pass_due_ns(program), readout);
}

}  // namespace
}  // namespace zun::test
