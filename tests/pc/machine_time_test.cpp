#include <gtest/gtest.h>

#include "pc/machine.h"

namespace pc {
namespace {

// A host that wakes each wait `lateness_ns` after its deadline.
class LateClock final : public Clock {
public:
    int64_t now_ns() override { return now; }
    void wait_until(int64_t deadline_ns, std::span<const int>) override {
        now = std::max(now, deadline_ns + lateness_ns);
    }
    int64_t now = 1'000'000'000;
    int64_t lateness_ns = 0;
};

TEST(MachineTime, ALateWakeUpRunsAtTheDeadlineItWasDue) {
    LateClock clock;
    Machine machine(clock);
    clock.lateness_ns = 400'000;
    const int64_t due = clock.now + 5'000'000;  // before the BIOS timer's next tick
    machine.wait_for_event(due);
    EXPECT_EQ(clock.now, due + 400'000);
    EXPECT_EQ(machine.time_ns(), due);
    EXPECT_EQ(machine.due_time_ns(), due);
    clock.now += 100'000;  // what the wake-up runs
    EXPECT_EQ(machine.time_ns(), due + 100'000);
    EXPECT_EQ(machine.due_time_ns(), due);
}

TEST(MachineTime, TheDueTimeFollowsTheLastTimerTickTaken) {
    LateClock clock;
    Machine machine(clock);
    const int64_t tick = machine.next_tick_deadline_ns();
    clock.now = tick + 2'000'000;
    machine.poll();
    EXPECT_EQ(machine.due_time_ns(), tick);
    EXPECT_EQ(machine.time_ns(), clock.now);  // no wait was late
}

TEST(MachineTime, NeverGoesBack) {
    LateClock clock;
    Machine machine(clock);
    clock.lateness_ns = 3'000'000;
    const int64_t first = clock.now + 1'000'000;
    machine.wait_for_event(first);
    const int64_t after_first = machine.time_ns();
    clock.lateness_ns = 0;
    machine.wait_for_event(first + 500'000);  // passed already: no wait, nothing reached later
    EXPECT_GE(machine.time_ns(), after_first);
}

}  // namespace
}  // namespace pc
