// Waits that sleep through timer ticks to the next deadline, and the look at the wake
// descriptors that tells each hook whether its descriptor has something to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_pc.h"

namespace {

using pc_test::TestPc;

constexpr uint16_t kFast = 2047;

// A fake clock that says which descriptors are ready and counts its waits and looks.
class ReadinessClock final : public pc::Clock {
public:
    int64_t now_ns() override { return now; }
    void wait_until(int64_t deadline_ns, std::span<const int>) override {
        ++waits;
        if (deadline_ns > now) now = deadline_ns;
    }
    void wait_until_ready(int64_t deadline_ns, std::span<const int> fds, std::span<uint8_t> ready) override {
        wait_until(deadline_ns, fds);
        report(fds, ready);
    }
    void check_ready(std::span<const int> fds, std::span<uint8_t> ready) override {
        ++looks;
        report(fds, ready);
    }
    int64_t now = 0;
    int waits = 0;
    int looks = 0;
    std::vector<int> readable;

private:
    void report(std::span<const int> fds, std::span<uint8_t> ready) const {
        for (size_t i = 0; i < fds.size(); ++i)
            ready[i] = std::find(readable.begin(), readable.end(), fds[i]) != readable.end();
    }
};

// Records the fake time at which each tick reached INT 8.
struct Ticks {
    explicit Ticks(TestPc& test_pc) : pc(test_pc) {
        pc.m.set_vector(0x08, pc.m.register_handler("ticks", [this](pc::Regs&) {
            at.push_back(pc.clock.now_ns());
            pc.m.out(0x20, 0x20);
        }));
        pc.set_timer_count(kFast);
    }
    int64_t due(int n) const { return pc::pit_clocks_to_ns(int64_t(n) * kFast); }
    TestPc& pc;
    std::vector<int64_t> at;
};

TEST(MachineSleep, WithoutSleepingThroughTicksEveryTickStillEndsAWait) {
    TestPc pc;
    Ticks ticks(pc);
    const pc::Registration later = pc.m.add_deadline([&] { return ticks.due(12); });
    pc.m.wait_for_event();
    EXPECT_EQ(pc.clock.now_ns(), ticks.due(1));
    {  // a deadline before the next tick ends the wait first
        const pc::Registration sooner = pc.m.add_deadline([&] { return ticks.due(1) + 500; });
        pc.m.wait_for_event();
        EXPECT_EQ(pc.clock.now_ns(), ticks.due(1) + 500);
    }
    pc.m.wait_for_event(ticks.due(1) + 700);  // the caller's own deadline
    EXPECT_EQ(pc.clock.now_ns(), ticks.due(1) + 700);
    EXPECT_EQ(ticks.at.size(), 1u);
}

TEST(MachineSleep, SleepingThroughTicksWakesAtTheDeadlineAndDeliversTheOwedTicksInOrder) {
    TestPc pc;
    Ticks ticks(pc);
    const pc::Registration sleeping = pc.m.sleep_through_ticks();
    int64_t deadline = ticks.due(12);
    const pc::Registration cycle = pc.m.add_deadline([&] { return deadline; });
    pc.m.wait_for_event();
    EXPECT_EQ(pc.clock.waits(), 1);
    EXPECT_EQ(pc.clock.now_ns(), ticks.due(12));
    EXPECT_EQ(ticks.at, std::vector<int64_t>(12, ticks.due(12)));  // all twelve, on waking

    // The tick that a deadline names is the n-th not yet delivered.
    EXPECT_EQ(pc.m.tick_due_ns(242), ticks.due(12 + 242));
    deadline = pc.m.tick_due_ns(242);
    pc.m.wait_for_event();
    EXPECT_EQ(ticks.at.size(), 12u + 242u);
    EXPECT_EQ(pc.clock.now_ns(), ticks.due(12 + 242));
}

TEST(MachineSleep, ASleepWithNothingDueEndsBeforeAnyTickWouldBeDropped) {
    TestPc pc;
    Ticks ticks(pc);
    pc::Registration sleeping = pc.m.sleep_through_ticks();
    static_assert(pc::Machine::kMaxSleepTicks < pc::Pit::kMaxOwedTicks);
    static_assert(pc::Pit::kMaxOwedTicks > 242 * 2, "a cycle at the slowest tempo, with room");
    for (int k = 1; k <= 3; ++k) {
        pc.m.wait_for_event();
        EXPECT_EQ(pc.clock.now_ns(), ticks.due(k * int(pc::Machine::kMaxSleepTicks)));
    }
    EXPECT_EQ(ticks.at.size(), 3 * size_t(pc::Machine::kMaxSleepTicks));
    // Once the registration goes, the next tick ends the wait again.
    sleeping.reset();
    pc.m.wait_for_event();
    EXPECT_EQ(pc.clock.now_ns(), ticks.due(3 * int(pc::Machine::kMaxSleepTicks) + 1));
}

TEST(MachineSleep, TicksHeldBackByAMaskedLineDoNotTurnTheSleepIntoASpin) {
    TestPc pc;
    Ticks ticks(pc);
    const pc::Registration sleeping = pc.m.sleep_through_ticks();
    pc.m.out(0x21, 0x01);
    pc.clock.advance_ns(ticks.due(int(pc::Machine::kMaxSleepTicks) + 5));
    pc.m.wait_for_event();
    EXPECT_GT(pc.clock.now_ns(), ticks.due(int(pc::Machine::kMaxSleepTicks) + 5));
    EXPECT_TRUE(ticks.at.empty());
    pc.m.out(0x21, 0x00);
    pc.m.poll();
    EXPECT_EQ(ticks.at.size(), pc::Machine::kMaxSleepTicks + 6);
}

TEST(MachineSleep, IdleHooksRunOnlyBeforeASleep) {
    TestPc pc;
    int idle = 0;
    const pc::Registration hook = pc.m.add_idle_hook([&] { ++idle; });
    pc.m.wait_for_event();
    EXPECT_EQ(idle, 1);
    const pc::Registration key = pc.m.add_poll_hook([&] { pc.m.note_event(); });
    pc.m.wait_for_event();  // something to look at: no sleep
    EXPECT_EQ(idle, 1);
}

TEST(MachineSleep, HooksLearnWhichDescriptorsTheLastLookFoundReady) {
    ReadinessClock clock;
    pc::Machine m(clock);
    const pc::Registration a = m.add_wake_fd(5);
    const pc::Registration b = m.add_wake_fd(7);
    EXPECT_FALSE(m.take_ready(5));  // not looked at yet

    clock.readable = {7};
    m.wait_for_event();
    EXPECT_EQ(clock.looks, 0) << "the sleep itself is the wait's only look";
    EXPECT_FALSE(m.take_ready(5));
    EXPECT_TRUE(m.take_ready(7));
    EXPECT_FALSE(m.take_ready(7)) << "taking clears it";

    // Without waits, poll points look once per look interval.
    clock.readable = {5};
    m.poll();
    EXPECT_EQ(clock.looks, 0);
    EXPECT_FALSE(m.take_ready(5));
    clock.now += pc::Machine::kLookIntervalNs;
    m.poll();
    m.poll();
    EXPECT_EQ(clock.looks, 1);
    EXPECT_TRUE(m.take_ready(5));
}

TEST(MachineSleep, ClocksThatCannotTellReportEveryDescriptorReady) {
    TestPc pc;
    const pc::Registration a = pc.m.add_wake_fd(5);
    pc.m.wait_for_event();
    EXPECT_TRUE(pc.m.take_ready(5));
}

}  // namespace
