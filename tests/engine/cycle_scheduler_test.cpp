#include "engine/engine_fixture.h"
#include "shared/screen_text.h"

namespace zun::test {
namespace {

using namespace globals;

class Scheduler : public EngineTest {
protected:
    // Without the installed handler the ticks would not lower the countdown, so this comes before
    // any pass.
    void SetUp() override { timer_install(program); }
    std::string row_text(int row, int col, int n) {
        TextPage page(program.machine.memory(), page_segment(program.state.current_page));
        std::string s;
        for (int i = 0; i < n; ++i) s += char(page.ch(cell_offset(row, col + i)));
        return s;
    }
    // Counts FEh, the MIDI Active Sensing byte, in entries with port -1. The queue keeps growing,
    // so the tests either clear it first or compare running totals.
    int sensing_bytes() {
        int n = 0;
        for (const auto& q : midi->queued) n += q.port == -1 && q.value == 0xFE;
        return n;
    }
};

TEST_F(Scheduler, TempoOneTwentyRunsACycleEveryTwelveTicks) {
    ASSERT_EQ(g.cycle_period(), 12);
    run_ticks(1);  // the first pass runs at once (countdown 0)
    // The first pass set the countdown to 12 and the tick after it left 11, so cycles fall in
    // rounds 11, 23, ... 119 of this loop, ten in all.
    EXPECT_EQ(run_ticks(120), 10);
    EXPECT_EQ(run_ticks(1200), 100);
}

TEST_F(Scheduler, HeadroomShowsTheTicksLeftAtTheFirstIdlePass) {
    ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    ticks(3);
    // Three ticks took the countdown from 12 to 9, which this idle pass records. Two ticks later
    // the countdown is 7 but the record stays.
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
    EXPECT_EQ(program.state.headroom, 9);
    ticks(2);
    cycle_scheduler(program);
    EXPECT_EQ(program.state.headroom, 9);  // only the first idle pass sets it
}

// Lets 13 ticks pass inside one handler call, one more than the period of 12, so the countdown is
// used up before the cycle ends.
Ending overrun_handler(Program& p, const ModuleRecord&) {
    // A module that takes longer than the whole cycle period.
    for (int i = 0; i < 13; ++i) {
        p.machine.poll();
        static_cast<pc::FakeClock&>(p.machine.clock()).set_ns(p.machine.next_tick_deadline_ns());
        p.machine.poll();
    }
    return Ending::next_module;
}

TEST_F(Scheduler, AnOverrunningCycleLeavesNoHeadroom) {
    program.calc_handlers[46] = overrun_handler;
    CalcList list(program.ds);
    list.set_slot(0, slot_address(46));
    list.set_record(0, kRecordArea);
    list.set_slot(1, kEndSlotAddress);
    // A marker value, so the 0 read at the end must have been written by the scheduler.
    program.state.headroom = 0x55;
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    EXPECT_EQ(program.timer.cycle_countdown, 0);
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);  // due at once
    EXPECT_EQ(program.state.headroom, 0);
}

TEST_F(Scheduler, FreeRunRunsCyclesBackToBack) {
    g.set_u8(free_run, 1);
    int cycles = 0;
    // No tick is let in during this loop, so the countdown cannot be what makes these passes due.
    for (int i = 0; i < 50; ++i) cycles += cycle_scheduler(program) == SchedulerOutcome::cycle_ran;
    EXPECT_EQ(cycles, 50);
    EXPECT_EQ(program.state.headroom, 0);
}

TEST_F(Scheduler, ExternalSyncRunsOneCyclePerChangedClockCount) {
    program.state.external_sync = 1;
    auto& clocks = program.received.rx_realtime_counts[0];
    EXPECT_EQ(run_ticks(30), 0);
    clocks = 1;
    EXPECT_EQ(run_ticks(5), 1);
    clocks = 7;  // six clocks at once still make one cycle
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
    EXPECT_EQ(program.state.headroom, 7);
    // What counts is that the value differs from the last one seen, not that it is larger, so 7 to
    // 0 starts a cycle.
    clocks = 0;  // the count wraps modulo 256
    EXPECT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    EXPECT_EQ(program.state.headroom, 0);
}

// A clock parsed by the pump of an idle pass (the MIDIATOR build takes its input there) makes
// the next pass due at once, not at whatever next wakes the loop.
TEST_F(Scheduler, ExternalSyncMakesAPassDueOnceTheClockCountChanged) {
    program.state.external_sync = 1;
    ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::idle);
    EXPECT_EQ(next_cycle_due_ns(program), pc::Pit::kNever);
    program.received.rx_realtime_counts[0] = 1;
    EXPECT_EQ(next_cycle_due_ns(program), 0);
    ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    EXPECT_EQ(next_cycle_due_ns(program), pc::Pit::kNever);
}

// The cycle a clock starts runs at the clock's delivery time, though a tick due later was
// taken before the pass saw the clock.
TEST_F(Scheduler, ExternalSyncRunsTheCycleAtTheClocksDeliveryTime) {
    program.state.external_sync = 1;
    ASSERT_EQ(run_ticks(3), 0);
    const int64_t clock_due = program.machine.due_time_ns() - 1'000'000;
    program.machine.note_input_due(clock_due);
    program.received.rx_realtime_counts[0] = 1;
    ASSERT_EQ(cycle_scheduler(program), SchedulerOutcome::cycle_ran);
    EXPECT_EQ(program.machine.due_time_ns(), clock_due);
}

TEST_F(Scheduler, ExternalSyncGivesWayToTheTimerWhileHeld) {
    program.state.external_sync = 1;
    program.ds.set_u8(0x07, 1);  // Active Sensing on
    g.set_hold(kHoldHalt);
    // 256 ticks in a row: two have their low 7 bits 0; cycles at 0, 12, ... 252.
    EXPECT_EQ(run_ticks(256), 22);
    EXPECT_EQ(sensing_bytes(), 2);
    g.set_hold(0);
    midi->queued.clear();
    // Sensing is still enabled, but once the hold ends the timer starts neither cycles nor sensing
    // bytes while the clock count stands still.
    EXPECT_EQ(run_ticks(300), 0);
    EXPECT_EQ(sensing_bytes(), 0);
}

TEST_F(Scheduler, ActiveSensingOncePerTickWithLowBitsZero) {
    program.ds.set_u8(0x07, 1);
    while ((program.timer.tick_count & 0x7F) != 0x7E) tick();
    midi->queued.clear();
    // The passes see low bits 7Eh, 7Fh, 00h and 01h. Zero is met in one tick only, and its 50
    // passes must queue a single byte.
    run_ticks(4, 50);  // many passes in each tick
    EXPECT_EQ(sensing_bytes(), 1);
    run_ticks(128, 2);
    EXPECT_EQ(sensing_bytes(), 2);
    program.ds.set_u8(0x07, 0);
    run_ticks(256, 2);
    EXPECT_EQ(sensing_bytes(), 2);
}

TEST_F(Scheduler, TickBitsFollowTheirPeriods) {
    g.set_u8(free_run, 1);
    std::vector<int> seen(256);
    // The first cycle is a resync: every bit set.
    cycle_scheduler(program);
    for (int n = 0; n < 256; ++n) ASSERT_TRUE(program.scheduler.tick_bit(uint8_t(n))) << n;
    for (int c = 1; c <= 512; ++c) {
        cycle_scheduler(program);
        // Bit n is set when the cycles since the resync divide by n, with 0 standing for 256. In
        // 512 cycles bit 12 comes 42 times and bit 255 twice, at 255 and 510.
        for (int n = 0; n < 256; ++n) seen[n] += program.scheduler.tick_bit(uint8_t(n));
        EXPECT_EQ(program.scheduler.tick_bit(3), c % 3 == 0) << c;
        EXPECT_EQ(program.scheduler.tick_bit(0), c % 256 == 0) << c;
    }
    EXPECT_EQ(seen[1], 512);
    EXPECT_EQ(seen[12], 512 / 12);
    EXPECT_EQ(seen[255], 2);
}

TEST_F(Scheduler, MeasureBitsOnMeasureStartsOnly) {
    g.set_u8(free_run, 1);
    g.set_u16(ticks_per_measure, 4);
    cycle_scheduler(program);  // measure 1, all bits set by the resync
    EXPECT_EQ(program.state.measure_start, 1);
    for (int n = 0; n < 64; ++n) ASSERT_TRUE(program.scheduler.measure_bit(uint8_t(n)));
    std::vector<std::vector<int>> starts(64);
    for (int c = 1; c <= 48; ++c) {
        cycle_scheduler(program);
        if (program.state.measure_start != 1) {
            for (int n = 0; n < 64; ++n) ASSERT_FALSE(program.scheduler.measure_bit(uint8_t(n)));
            continue;
        }
        // Cycle 4 opens measure 2, hence c / 4 + 1. Measure bit n has a period of n + 1 measures
        // counted from measure 1, so bit 2 comes at 4, 7, 10 and 13.
        for (int n = 0; n < 64; ++n)
            if (program.scheduler.measure_bit(uint8_t(n))) starts[n].push_back(c / 4 + 1);
    }
    EXPECT_EQ(starts[0], (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(starts[2], (std::vector<int>{4, 7, 10, 13}));
}

TEST_F(Scheduler, HoldForcesMeasureStartsAndAllBitsAndReleaseStartsMeasureOne) {
    g.set_u8(free_run, 1);
    for (int c = 0; c < 10; ++c) cycle_scheduler(program);
    g.set_hold(kHoldSystem);
    for (int c = 0; c < 5; ++c) {
        cycle_scheduler(program);
        EXPECT_EQ(program.state.measure_start, 1);
        EXPECT_EQ(program.state.measure_counter, 0);
        EXPECT_EQ(program.state.cycle_counter, 0);
        for (int n = 0; n < 256; ++n) ASSERT_TRUE(program.scheduler.tick_bit(uint8_t(n)));
        for (int n = 0; n < 64; ++n) ASSERT_TRUE(program.scheduler.measure_bit(uint8_t(n)));
    }
    g.set_hold(0);
    // The held cycles left both counters at 0, so the first cycle after release counts as cycle 1
    // of measure 1.
    cycle_scheduler(program);
    EXPECT_EQ(program.state.measure_start, 1);
    EXPECT_EQ(program.state.measure_counter, 1);
    EXPECT_EQ(row_text(8, 0, 3), "001");
    EXPECT_EQ(program.state.cycle_counter, 1);
    // Counting runs from the last held cycle: bit 5 comes 5 cycles after it.
    EXPECT_FALSE(program.scheduler.tick_bit(5));
    for (int c = 2; c <= 4; ++c) {
        cycle_scheduler(program);
        EXPECT_FALSE(program.scheduler.tick_bit(5)) << c;
    }
    cycle_scheduler(program);
    EXPECT_TRUE(program.scheduler.tick_bit(5));
}

}  // namespace
}  // namespace zun::test
