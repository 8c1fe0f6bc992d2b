/*
 * Installs and removes the fast timer handler on an emulated machine and checks the port writes,
 * the interrupt vector and the counters the handler keeps. The write log shows what reached the
 * timer chip, and single ticks show how the handler divides its rate into cycles, seconds and
 * calls of the earlier handler.
 */
#include "engine/engine_fixture.h"

namespace zun::test {
namespace {

class FastTimer : public EngineTest {
protected:
    void SetUp() override {
        // Logging starts before the install, so the first two entries are the install's own count
        // bytes.
        program.machine.io().set_write_log(true);
        timer_install(program);
    }
    // A reference to the live log, so its size grows with later port writes.
    const std::vector<pc::PortWrite>& writes = program.machine.io().write_log();
};

TEST_F(FastTimer, InstallHooksTheVectorAndSetsTheFastRate) {
    EXPECT_EQ(program.machine.vector(8), program.timer.timer_tick_vector);
    EXPECT_EQ(program.timer.timer_installed, 1);
    // The low byte goes first: 07FFh is 2047, and the chip's 1193182 Hz input divided by 2047
    // gives 582.893 Hz.
    const std::vector<pc::PortWrite> count = {{0x40, 0xFF}, {0x40, 0x07}};
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(std::vector<pc::PortWrite>(writes.begin(), writes.begin() + 2), count);
    EXPECT_NEAR(program.machine.pit().rate_hz(0), 582.893, 0.001);
    EXPECT_TRUE(program.machine.interrupts_enabled());
}

TEST_F(FastTimer, InstallAndRemoveAreSafeToRepeat) {
    const pc::FarPtr bios = program.timer.old_timer_vector;
    const size_t before = writes.size();
    // A repeated install must not save the vector again, or the fast handler would be stored as
    // its own predecessor.
    timer_install(program);
    EXPECT_EQ(writes.size(), before);
    EXPECT_EQ(program.machine.vector(8), program.timer.timer_tick_vector);
    EXPECT_EQ(program.timer.old_timer_vector, bios);

    timer_remove(program);
    EXPECT_EQ(program.machine.vector(8), bios);
    EXPECT_EQ(program.timer.timer_installed, 0);
    const std::vector<pc::PortWrite> standard = {{0x40, 0xFF}, {0x40, 0xFF}};
    EXPECT_EQ(std::vector<pc::PortWrite>(writes.end() - 2, writes.end()), standard);
    const size_t after = writes.size();
    timer_remove(program);
    EXPECT_EQ(writes.size(), after);
    EXPECT_EQ(program.machine.vector(8), bios);

    timer_install(program);  // a second install after removal hooks it again
    EXPECT_EQ(program.machine.vector(8), program.timer.timer_tick_vector);
    EXPECT_EQ(program.timer.old_timer_vector, bios);
}

TEST_F(FastTimer, CycleCountdownReachesZeroAndStays) {
    program.timer.cycle_countdown = 12;
    ticks(11);
    EXPECT_EQ(program.timer.cycle_countdown, 1);
    tick();
    EXPECT_EQ(program.timer.cycle_countdown, 0);
    // The countdown stops at 0 instead of wrapping, so a late pass still finds the cycle due.
    ticks(5);
    EXPECT_EQ(program.timer.cycle_countdown, 0);
}

TEST_F(FastTimer, FiveHundredEightyTwoTicksMakeASecond) {
    program.timer.second_flag = 0;
    const uint16_t seconds = program.timer.seconds_count;
    // The divider may be partway through a second, so the remainder is run out before a full 582
    // ticks are measured.
    const uint16_t left = program.timer.tick_divider;
    ticks(left - 1);
    EXPECT_EQ(program.timer.second_flag, 0);
    EXPECT_EQ(program.timer.seconds_count, seconds);
    tick();
    EXPECT_EQ(program.timer.second_flag, 1);
    EXPECT_EQ(program.timer.seconds_count, seconds + 1);
    EXPECT_EQ(program.timer.tick_divider, 582);
    program.timer.second_flag = 0;
    ticks(582);
    EXPECT_EQ(program.timer.seconds_count, seconds + 2);
    EXPECT_EQ(program.timer.second_flag, 1);
}

TEST_F(FastTimer, OnlyEveryThirtySecondTickReachesThePreviousHandler) {
    // Bring the count to a multiple of 32 first; calibration used a few ticks.
    while (program.timer.tick_count % 32 != 0) tick();
    const uint8_t bios = bios_ticks_low();
    for (int i = 1; i <= 96; ++i) {
        tick();
        // Ticks 1 to 31 add nothing, tick 32 adds 1 and tick 96 makes it 3. The cast lets the low
        // byte wrap.
        EXPECT_EQ(bios_ticks_low(), uint8_t(bios + i / 32)) << "tick " << i;
    }
    // Every tick was ended: none is left owed at the controller.
    const uint32_t count = program.timer.tick_count;
    ticks(10);
    EXPECT_EQ(program.timer.tick_count, count + 10);
}

}  // namespace
}  // namespace zun::test
