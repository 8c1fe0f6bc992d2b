/*
 * Checks the emulated 8253 timer against a fake clock that moves only when a test moves it. Tests
 * program channels through ports 40h-43h, advance the clock, call update() to count the ticks that
 * fell due, then look at the ticks owed and the next deadline. Expected times come from the
 * 1193182 Hz input clock, with fractions rounded up to whole nanoseconds.
 */
#include "pc/pit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kHour = 3'600'000'000'000;

// Sends the low byte first, as access mode 3 expects; the count takes effect only with the second
// write.
void load_channel0(pc::Pit& pit, uint16_t count) {
    pit.write_port(0x40, uint8_t(count));
    pit.write_port(0x40, uint8_t(count >> 8));
}

TEST(Pit, RateFollowsTheCount) {
    struct Case {
        uint8_t command;
        uint16_t count;
        uint32_t divisor;
        double hz;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0x36, 2047, 2047, 582.893},     // the fast system timer
        {0x36, 0, 65536, 18.2065},       // the BIOS's
        {0x36, 0xFFFF, 65535, 18.2068},  // what the fast timer leaves at removal
        {0x34, 1, 1, 1193182.0},
        {0x37, 0x1000, 1000, 1193.182},  // BCD
        {0x37, 0, 10000, 119.3182},
    };
    // clang-format on
    for (const Case& c : cases) {
        pc::FakeClock clock;
        pc::Pit pit(clock);
        // Bit 0 of the command selects BCD, where the digits of 1000h mean 1000. A count of 0
        // stands for the largest divisor: 65536 in binary, 10000 in BCD.
        pit.write_port(0x43, c.command);
        load_channel0(pit, c.count);
        EXPECT_EQ(pit.channel(0).divisor(), c.divisor) << c.count;
        EXPECT_NEAR(pit.rate_hz(0), c.hz, 0.0001) << c.count;
    }
}

TEST(Pit, PowersOnAtTheBiosRateInMode3) {
    pc::FakeClock clock(5'000);
    pc::Pit pit(clock);
    EXPECT_EQ(pit.channel(0).mode, 3);
    EXPECT_EQ(pit.channel(0).access, 3);
    EXPECT_EQ(pit.channel(0).divisor(), 65536u);
    // 65536 / 1193182 s, rounded up to the nanosecond.
    EXPECT_EQ(pit.next_deadline_ns(), 5'000 + 54'925'402);
}

TEST(Pit, NewCountTakesEffectAfterTheHighByteAndReanchors) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    clock.set_ns(10'000'000);
    pit.write_port(0x40, 0xFF);
    EXPECT_EQ(pit.channel(0).divisor(), 65536u);  // half a count changes nothing yet
    clock.set_ns(12'000'000);
    // The two bytes make 07FFh = 2047, and the new period runs from this write at 12 ms, not from
    // the low byte at 10 ms.
    pit.write_port(0x40, 0x07);
    EXPECT_EQ(pit.channel(0).divisor(), 2047u);
    EXPECT_EQ(pit.next_deadline_ns(), 12'000'000 + pc::pit_clocks_to_ns(2047));
    EXPECT_EQ(pc::pit_clocks_to_ns(2047), 1'715'581);
}

TEST(Pit, TicksFallDueOnTheGridWithoutDrift) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    load_channel0(pit, 2047);
    // After exactly 2047 seconds, 1193182 whole periods have passed.
    clock.set_ns(2047'000'000'000 - 1);
    // One nanosecond short of the last period's end, the deadline must be exactly 2047 s. Adding
    // up periods rounded to 1715581 ns would overshoot by about 0.37 ms, so deadlines have to be
    // worked out from the start of the grid.
    pit.update(clock.now_ns());
    EXPECT_EQ(pit.ticks_owed(), pc::Pit::kMaxOwedTicks);
    EXPECT_EQ(pit.next_deadline_ns(), 2047'000'000'000);
    clock.set_ns(2047'000'000'000);
    pit.update(clock.now_ns());
    EXPECT_EQ(pit.next_deadline_ns(), 2047'000'000'000 + pc::pit_clocks_to_ns(2047));
}

TEST(Pit, OwedTicksAreCappedAfterALongStall) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    load_channel0(pit, 2047);
    // Each period is rounded up, so three of them reach the third tick but fall far short of the
    // fourth.
    clock.set_ns(3 * pc::pit_clocks_to_ns(2047));
    pit.update(clock.now_ns());
    EXPECT_EQ(pit.ticks_owed(), 3u);
    pit.take_tick();
    EXPECT_EQ(pit.ticks_owed(), 2u);
    clock.advance_ns(kHour);
    pit.update(clock.now_ns());
    EXPECT_EQ(pit.ticks_owed(), pc::Pit::kMaxOwedTicks);
    // The grid stays where it was: the next tick is the next whole period after now.
    const int64_t next = pit.next_deadline_ns();
    EXPECT_GT(next, clock.now_ns());
    EXPECT_LE(next, clock.now_ns() + pc::pit_clocks_to_ns(2047));
}

TEST(Pit, ModeWordStopsChannel0UntilACountIsLoaded) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    clock.set_ns(60'000'000);  // one BIOS tick due
    // No update() came before this, so the write itself has to count the tick due at 54.9 ms
    // before it stops the channel. The second would come only at 109.9 ms.
    pit.write_port(0x43, 0x34);
    EXPECT_EQ(pit.ticks_owed(), 1u);  // counted before the stop
    EXPECT_EQ(pit.next_deadline_ns(), pc::Pit::kNever);
    clock.advance_ns(kHour);
    pit.update(clock.now_ns());
    EXPECT_EQ(pit.ticks_owed(), 1u);
    load_channel0(pit, 1000);
    EXPECT_EQ(pit.channel(0).mode, 2);
    EXPECT_EQ(pit.next_deadline_ns(), clock.now_ns() + pc::pit_clocks_to_ns(1000));
}

TEST(Pit, Mode0SignalsOnce) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    pit.write_port(0x43, 0x30);
    load_channel0(pit, 100);
    clock.advance_ns(1'000'000);  // about 12 periods
    pit.update(clock.now_ns());
    // Mode 0 does not repeat: the first 100 clocks give the one tick, and then no deadline is
    // left.
    EXPECT_EQ(pit.ticks_owed(), 1u);
    EXPECT_EQ(pit.next_deadline_ns(), pc::Pit::kNever);
}

TEST(Pit, LatchedCountReadsBackLowThenHigh) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    pit.write_port(0x43, 0x34);  // mode 2
    load_channel0(pit, 1000);
    // Mode 2 counts down from 1000, so after 300 clocks the latch catches 700 (02BCh), read as BCh
    // then 02h. Reading both bytes releases it, and the live count at 500 clocks follows.
    clock.set_ns(pc::pit_clocks_to_ns(300));
    pit.write_port(0x43, 0x00);               // latch channel 0
    clock.set_ns(pc::pit_clocks_to_ns(500));  // the latch holds
    EXPECT_EQ(pit.read_port(0x40), 700 & 0xFF);
    EXPECT_EQ(pit.read_port(0x40), 700 >> 8);
    // Unlatched, the count is read live.
    EXPECT_EQ(pit.read_port(0x40), 500 & 0xFF);
    EXPECT_EQ(pit.read_port(0x40), 500 >> 8);
    EXPECT_EQ(pit.read_port(0x43), 0xFF);
}

TEST(Pit, Channel2KeepsItsOwnCountWithoutTouchingTheTimerTick) {
    pc::FakeClock clock;
    pc::Pit pit(clock);
    const int64_t before = pit.next_deadline_ns();
    pit.write_port(0x43, 0xB6);  // channel 2, low then high, mode 3
    pit.write_port(0x42, 0xA9);
    pit.write_port(0x42, 0x04);
    // 04A9h is 1193, a tone of about 1000 Hz. Only channel 0 drives the tick, so its divisor and
    // deadline must come through unchanged.
    EXPECT_EQ(pit.channel(2).divisor(), 0x04A9u);
    EXPECT_EQ(pit.channel(2).mode, 3);
    EXPECT_EQ(pit.channel(0).divisor(), 65536u);
    EXPECT_EQ(pit.next_deadline_ns(), before);
}

}  // namespace
