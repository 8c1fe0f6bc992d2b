/*
 * Drives the emulated timer with a fake clock and checks which ticks reach INT 8, when and in what
 * order. Moving the clock only makes ticks due; they are delivered at the next poll point, which
 * is poll(), a port read or wait_for_event(). A handler must then write 0x20 to port 0x20 to end
 * its interrupt, or the controller holds the following ticks back. Most tests install
 * TickRecorder, which notes the time of each tick and how deeply its handler nests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_pc.h"

namespace {

using pc_test::TestPc;

// Input clocks per tick. The default rate uses 65536, so about 32 fast ticks (65536 / 2047) fit in
// one BIOS tick.
constexpr uint16_t kFast = 2047;

// An INT 8 handler that records each tick and ends the interrupt only when told to.
struct TickRecorder {
    explicit TickRecorder(TestPc& p) : pc(p) {}
    TestPc& pc;
    bool send_eoi = true;
    int depth = 0;
    int max_depth = 0;
    std::vector<int64_t> times;

    void install() {
        // The machine keeps a lambda that holds this, so the recorder must stay alive and in place
        // while ticks can arrive.
        pc.m.set_vector(0x08, pc.m.register_handler("recorder", [this](pc::Regs&) { tick(); }));
    }
    void tick() {
        ++depth;
        // A depth of 2 would show that a tick was delivered while the handler for an earlier one
        // was still running.
        max_depth = std::max(max_depth, depth);
        EXPECT_FALSE(pc.m.interrupts_enabled());
        times.push_back(pc.clock.now_ns());
        pc.m.in(0x21);  // a poll point inside the handler must not nest the next tick
        if (send_eoi) pc.m.out(0x20, 0x20);
        --depth;
    }
};

TEST(MachineTimer, BiosHandlerCountsTicksCallsTheUserHookAndEnds) {
    TestPc pc;
    int user_ticks = 0;
    pc.m.set_vector(0x1C, pc.m.register_handler("user", [&](pc::Regs&) { ++user_ticks; }));
    pc.m.io().set_write_log(true);
    // A timer count of 0 stands for 65536 clocks, the rate in force at power-on.
    pc.clock.advance_ns(3 * TestPc::period_ns(0));
    pc.m.poll();
    EXPECT_EQ(pc.bios_ticks(), 3u);
    EXPECT_EQ(user_ticks, 3);
    EXPECT_EQ(pc.m.pic().isr(), 0);
    // One end of interrupt per tick: the BIOS handler sends it, so the user hook on 0x1C must not.
    EXPECT_EQ(pc.m.io().write_log(), (std::vector<pc::PortWrite>{{0x20, 0x20}, {0x20, 0x20}, {0x20, 0x20}}));
}

TEST(MachineTimer, MidnightRollsTheTickCountOver) {
    TestPc pc;
    const pc::Segment bda(pc.m.memory(), pc::kBiosDataSegment);
    // The count becomes 0x001800AE, two ticks before the end of the day, which has 0x1800B0 ticks.
    // The first tick gives 0x1800AF, and the second wraps to 0 and sets the midnight flag.
    bda.set_u16(pc::kBdaTickCount, 0x00AE);
    bda.set_u16(pc::kBdaTickCount + 2, 0x0018);
    pc.clock.advance_ns(TestPc::period_ns(0));
    pc.m.poll();
    EXPECT_EQ(pc.bios_ticks(), 0x1800AFu);
    EXPECT_EQ(bda.u8(pc::kBdaMidnight), 0);
    pc.clock.advance_ns(TestPc::period_ns(0));
    pc.m.poll();
    EXPECT_EQ(pc.bios_ticks(), 0u);
    EXPECT_EQ(bda.u8(pc::kBdaMidnight), 1);
}

// The fast timer's way: every 32nd tick continues in the BIOS handler, which ends the
// interrupt itself; the others end it here.
TEST(MachineTimer, ChainingEvery32ndTickKeepsTheBiosClockGoing) {
    TestPc pc;
    const pc::FarPtr bios = pc.m.vector(0x08);
    uint32_t ticks = 0;
    pc.m.set_vector(0x08, pc.m.register_handler("fast", [&](pc::Regs& r) {
        // The low five bits are zero at 32, 64 and so on, so 320 ticks reach the BIOS handler 320
        // / 32 = 10 times.
        if (++ticks & 0x1F) {
            pc.m.out(0x20, 0x20);
        } else {
            pc.m.call_far(bios, r);
        }
    }));
    pc.set_timer_count(kFast);
    for (int i = 0; i < 320; ++i) {
        pc.clock.advance_ns(TestPc::period_ns(kFast));
        pc.m.poll();
    }
    EXPECT_EQ(ticks, 320u);
    EXPECT_EQ(pc.bios_ticks(), 10u);
    EXPECT_EQ(pc.m.pic().isr(), 0);
}

TEST(MachineTimer, TicksAfterAClockJumpArriveOneByOneInOrder) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    pc.set_timer_count(kFast);
    // The extra 5 ns fall far short of an eleventh period, so ten ticks are due at a single poll.
    pc.clock.advance_ns(10 * TestPc::period_ns(kFast) + 5);
    pc.m.poll();
    EXPECT_EQ(rec.times.size(), 10u);
    EXPECT_EQ(rec.max_depth, 1);
    EXPECT_EQ(pc.m.pit().ticks_owed(), 0u);
    EXPECT_EQ(pc.m.interrupts_taken(), 10u);
    EXPECT_TRUE(pc.m.interrupts_enabled());
}

TEST(MachineTimer, AHandlerThatDoesNotEndItsInterruptHoldsTheNextTicks) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    rec.send_eoi = false;
    pc.set_timer_count(kFast);
    pc.clock.advance_ns(5 * TestPc::period_ns(kFast));
    pc.m.poll();
    pc.m.poll();
    // Of the five ticks due, one is in service and one is requested, which leaves 5 - 1 - 1 = 3
    // owed.
    EXPECT_EQ(rec.times.size(), 1u);
    EXPECT_TRUE(pc.m.pic().in_service(0));
    EXPECT_TRUE(pc.m.pic().requested(0));    // the second tick waits in the controller
    EXPECT_EQ(pc.m.pit().ticks_owed(), 3u);  // and the rest are owed, not lost

    rec.send_eoi = true;
    // Ends the first tick on behalf of its handler, which has already returned. The four held
    // ticks then end themselves, as send_eoi is on again.
    pc.m.out(0x20, 0x20);
    EXPECT_EQ(rec.times.size(), 1u);  // an OUT is not a poll point
    pc.m.poll();
    EXPECT_EQ(rec.times.size(), 5u);
    EXPECT_EQ(pc.m.pic().isr(), 0);
}

TEST(MachineTimer, OwedTicksAreCappedAfterTheHostStalls) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    pc.set_timer_count(kFast);
    pc.clock.advance_ns(3'600'000'000'000);  // an hour suspended
    pc.m.poll();
    // An hour holds about two million fast ticks. The timer keeps kMaxOwedTicks of them and drops
    // the rest.
    EXPECT_EQ(rec.times.size(), pc::Pit::kMaxOwedTicks);
    // Then the grid goes on: one more tick per period.
    const int64_t next = pc.m.next_tick_deadline_ns();
    EXPECT_GT(next, pc.clock.now_ns());
    pc.clock.set_ns(next);
    pc.m.poll();
    EXPECT_EQ(rec.times.size(), pc::Pit::kMaxOwedTicks + 1);
}

TEST(MachineTimer, MaskedIrqAndClearedFlagHoldTicksUntilReleased) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    pc.set_timer_count(kFast);

    pc.m.cli();
    pc.clock.advance_ns(3 * TestPc::period_ns(kFast));
    pc.m.poll();
    EXPECT_TRUE(rec.times.empty());
    pc.m.sti();
    pc.m.poll();
    EXPECT_EQ(rec.times.size(), 3u);

    // Bit 0 of the mask register masks IRQ 0. The timer still runs, so both ticks stay due until
    // the mask is cleared.
    pc.m.out(0x21, 0x01);
    pc.clock.advance_ns(2 * TestPc::period_ns(kFast));
    pc.m.poll();
    EXPECT_EQ(rec.times.size(), 3u);
    pc.m.out(0x21, 0x00);
    pc.m.in(0x21);  // reading a port is a poll point
    EXPECT_EQ(rec.times.size(), 5u);
}

TEST(MachineTimer, DeviceIrqsTakeTurnsWithTheTimerByPriority) {
    TestPc pc;
    std::vector<int> order;
    pc.m.set_vector(0x08, pc.m.register_handler("t", [&](pc::Regs&) {
        order.push_back(0);
        pc.m.out(0x20, 0x20);
    }));
    pc.m.set_vector(0x0C, pc.m.register_handler("com1", [&](pc::Regs&) {
        order.push_back(4);
        pc.m.out(0x20, 0x20);
    }));
    pc.m.set_vector(0x72, pc.m.register_handler("mpu", [&](pc::Regs&) {
        order.push_back(10);
        pc.m.out(0xA0, 0x20);
        pc.m.out(0x20, 0x20);
    }));
    // Lowering a line right after raising it leaves the request latched, so both devices are still
    // pending at the poll.
    pc.m.raise_irq(4);
    pc.m.lower_irq(4);
    pc.m.raise_irq(10);
    pc.m.lower_irq(10);
    pc.clock.advance_ns(TestPc::period_ns(0));
    pc.m.poll();
    EXPECT_EQ(order, (std::vector<int>{0, 10, 4}));
}

TEST(MachineTimer, WaitForEventMovesAFakeClockExactlyToTheNextDeadline) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    pc.clock.set_ns(1'000);
    // Setting the count starts the tick grid at the current time, so tick k is due k periods after
    // 1,000 ns.
    pc.set_timer_count(kFast);
    const int64_t first = 1'000 + TestPc::period_ns(kFast);
    EXPECT_EQ(pc.m.next_tick_deadline_ns(), first);
    pc.m.wait_for_event();
    EXPECT_EQ(pc.clock.now_ns(), first);
    ASSERT_EQ(rec.times.size(), 1u);
    EXPECT_EQ(rec.times[0], first);
    for (int k = 2; k <= 100; ++k) pc.m.wait_for_event();
    // Converts all 100 * 2047 clocks at once, because adding up 100 rounded periods could drift
    // from the real grid.
    EXPECT_EQ(pc.clock.now_ns(), 1'000 + pc::pit_clocks_to_ns(100 * int64_t(kFast)));
    EXPECT_EQ(rec.times.size(), 100u);
}

TEST(MachineTimer, WaitForEventReturnsAtOnceWhenATickWasAlreadyDue) {
    TestPc pc;
    TickRecorder rec(pc);
    rec.install();
    pc.clock.set_ns(TestPc::period_ns(0) + 7);
    const int waits = pc.clock.waits();
    pc.m.wait_for_event();
    // The poll before the sleep delivers the due tick, so the clock is not asked to wait and the
    // time stays 7 ns past it.
    EXPECT_EQ(pc.clock.waits(), waits);
    EXPECT_EQ(rec.times.size(), 1u);
    EXPECT_EQ(pc.clock.now_ns(), TestPc::period_ns(0) + 7);
}

TEST(MachineTimer, IdleWaitIsBoundedWhenTheTimerIsStopped) {
    TestPc pc;
    pc.m.out(0x43, 0x34);  // mode word without a count: channel 0 stops
    EXPECT_EQ(pc.m.next_tick_deadline_ns(), pc::Pit::kNever);
    pc.m.wait_for_event();
    // With no tick to come, the wait falls back on this limit, counted from time 0, instead of
    // blocking for good.
    EXPECT_EQ(pc.clock.now_ns(), pc::Machine::kMaxIdleWaitNs);
}

}  // namespace
