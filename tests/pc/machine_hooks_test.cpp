/*
 * Checks what outside code can attach to the machine: poll hooks, wake descriptors and deadlines.
 * Each is held by a pc::Registration and stops counting once that is reset or destroyed. A test
 * registers them, drives the machine with poll(), in() or wait_for_event(), and reads the outcome
 * from captured variables or from RecordingClock, which jumps to the deadline instead of sleeping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"

namespace {

// A fake clock that also remembers what each wait was handed.
class RecordingClock final : public pc::Clock {
public:
    int64_t now_ns() override { return now_; }
    void wait_until(int64_t deadline_ns, std::span<const int> fds) override {
        // The span only views the caller's descriptors, so they are copied to stay readable after
        // the wait.
        waits.push_back({deadline_ns, std::vector<int>(fds.begin(), fds.end())});
        // A deadline already past leaves the time alone, so the clock cannot run backwards.
        if (deadline_ns > now_) now_ = deadline_ns;
    }
    struct Wait {
        int64_t deadline;
        std::vector<int> fds;
    };
    std::vector<Wait> waits;

private:
    int64_t now_ = 0;
};

TEST(MachineHooks, PollHooksRunAtEveryPollPointUntilTheirRegistrationGoes) {
    RecordingClock clock;
    pc::Machine m(clock);
    int a = 0, b = 0;
    pc::Registration ra = m.add_poll_hook([&] { ++a; });
    {
        pc::Registration rb = m.add_poll_hook([&] { ++b; });
        m.poll();
        (void)m.in(0x60);
        m.out(0x80, 0);      // not a poll point
        m.wait_for_event();  // polls before and after its sleep
    }
    m.poll();
    ra.reset();
    m.poll();
    // a runs at poll(), at in(), twice in wait_for_event() and at the poll() after the block: 1 +
    // 1 + 2 + 1 = 5. b misses the last of these because rb ended with the block.
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 4);
}

TEST(MachineHooks, AHookMayDropItselfAndDoesNotNest) {
    RecordingClock clock;
    pc::Machine m(clock);
    int runs = 0, inner = 0;
    pc::Registration self;
    self = m.add_poll_hook([&] {
        ++runs;
        (void)m.in(0x21);  // a port read inside a hook does not rerun the hooks
        self.reset();
    });
    pc::Registration other = m.add_poll_hook([&] { ++inner; });
    m.poll();
    m.poll();
    EXPECT_EQ(runs, 1);
    // Two polls give 2: dropping the first hook in mid-round does not skip the one after it, and
    // the nested port read adds no run.
    EXPECT_EQ(inner, 2);
}

TEST(MachineHooks, AHookRaisingAnIrqHasItTakenBeforeThePortReadReturns) {
    RecordingClock clock;
    pc::Machine m(clock);
    uint8_t data = 0x00;
    bool byte_waiting = false;
    auto port = m.io().map(
        0x330, 1, [&](uint16_t) { return data; }, nullptr);
    pc::Registration hook = m.add_poll_hook([&] {
        if (byte_waiting) return;
        byte_waiting = true;
        m.raise_irq(9);
        m.lower_irq(9);
    });
    // IRQ 9 arrives on vector 0x71 and comes through the slave controller, so the handler must end
    // it at both, 0xA0 and 0x20.
    m.set_vector(0x71, m.register_handler("input", [&](pc::Regs&) {
        data = 0x90;
        m.out(0xA0, 0x20);
        m.out(0x20, 0x20);
    }));
    // The read polls first: the hook raises the IRQ, the handler sets data to 0x90, and only then
    // does the port handler return data. The other order would give 0x00.
    EXPECT_EQ(m.in(0x330), 0x90);
}

TEST(MachineHooks, InputNotedByAHookEndsTheWaitWithoutSleeping) {
    RecordingClock clock;
    pc::Machine m(clock);
    int pending_keys = 1;
    pc::Registration keyboard = m.add_poll_hook([&] {
        if (pending_keys > 0) {
            --pending_keys;
            m.note_event();
        }
    });
    m.wait_for_event();
    EXPECT_TRUE(clock.waits.empty());
    m.wait_for_event();  // nothing new: sleeps to the next tick
    EXPECT_EQ(clock.waits.size(), 1u);
}

TEST(MachineHooks, WakeDescriptorsAreHandedToTheClockWhileRegistered) {
    RecordingClock clock;
    pc::Machine m(clock);
    pc::Registration r5 = m.add_wake_fd(5);
    {
        pc::Registration r7 = m.add_wake_fd(7);
        m.wait_for_event();
    }
    m.wait_for_event();
    r5.reset();
    m.wait_for_event();
    ASSERT_EQ(clock.waits.size(), 3u);
    EXPECT_EQ(clock.waits[0].fds, (std::vector<int>{5, 7}));
    EXPECT_EQ(clock.waits[1].fds, (std::vector<int>{5}));
    EXPECT_TRUE(clock.waits[2].fds.empty());
    // Each sleep ends at the next tick of the 18.2 Hz timer.
    EXPECT_EQ(clock.waits[0].deadline, pc::pit_clocks_to_ns(65536));
    EXPECT_EQ(clock.waits[1].deadline, pc::pit_clocks_to_ns(2 * 65536));
}

}  // namespace

TEST(MachineHooks, TheWaitEndsAtTheEarliestDeviceDeadline) {
    RecordingClock clock;
    pc::Machine m(clock);
    int64_t device = pc::Pit::kNever;
    pc::Registration a = m.add_deadline([&] { return device; });
    pc::Registration b = m.add_deadline([] { return pc::Pit::kNever; });
    const int64_t tick = m.next_tick_deadline_ns();
    device = tick + 1;
    m.wait_for_event();
    EXPECT_EQ(clock.waits.back().deadline, tick);  // the timer's tick comes first
    // The callback is asked again for each wait, so changing device moves the deadline without a
    // new registration.
    device = clock.now_ns() + 1000;
    m.wait_for_event();
    EXPECT_EQ(clock.waits.back().deadline, device);
    device = clock.now_ns() + 1000;
    // Read before the wait, which delivers this tick and moves the next deadline on.
    const int64_t next_tick = m.next_tick_deadline_ns();
    a.reset();  // without its registration the device's deadline no longer counts
    m.wait_for_event();
    EXPECT_EQ(clock.waits.back().deadline, next_tick);
}
