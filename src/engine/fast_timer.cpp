#include "engine/fast_timer.h"

#include "pc/pc_constants.h"
#include "shared/dos_vectors.h"
#include "shared/program.h"

namespace zun {

namespace {

void write_channel0_count(pc::Machine& m, uint16_t count) {
    const bool was_enabled = m.interrupts_enabled();
    m.cli();
    m.out(pc::kPitChannel0Port, uint8_t(count));
    m.out(pc::kPitChannel0Port, uint8_t(count >> 8));
    if (was_enabled) m.sti();
}

// The loop the figure stands for is a poll of the machine; the routines that wait on
// loop_calibration wait for real time instead, so the figure only needs to be plausible.
// The count is capped at 16 bits, after which the loop sleeps until the tick ends (a
// fake clock moves only then).
void calibrate(Program& p) {
    pc::Machine& m = p.machine;
    TimerState& t = p.timer;
    while (t.tick_count & 1) m.wait_for_event();
    while (!(t.tick_count & 1)) m.wait_for_event();
    uint16_t counter = 0;
    while (t.tick_count & 1) {
        if (counter == 0xFFFF) {
            m.wait_for_event();
            continue;
        }
        ++counter;
        m.poll();
    }
    t.loop_calibration = counter;
}

}  // namespace

void timer_install(Program& p) {
    TimerState& t = p.timer;
    if (t.timer_installed & 1) return;
    if (t.timer_tick_vector == pc::FarPtr{})
        t.timer_tick_vector =
            p.machine.register_handler("timer_tick", [&p](pc::Regs& r) { timer_tick(p, r); });
    t.old_timer_vector = dos_get_vector(p.machine, pc::kTimerInterrupt);
    dos_set_vector(p.machine, pc::kTimerInterrupt, t.timer_tick_vector);
    t.timer_installed |= 1;
    write_channel0_count(p.machine, kFastTimerCount);
    p.machine.sti();
    calibrate(p);
}

void timer_remove(Program& p) {
    TimerState& t = p.timer;
    if (!(t.timer_installed & 1)) return;
    dos_set_vector(p.machine, pc::kTimerInterrupt, t.old_timer_vector);
    t.timer_installed &= uint8_t(~1);
    write_channel0_count(p.machine, 0xFFFF);
}

void timer_tick(Program& p, pc::Regs& regs) {
    TimerState& t = p.timer;
    if (--t.tick_divider == 0) {
        ++t.seconds_count;
        t.tick_divider = kTicksPerSecond;
        t.second_flag = 1;
    }
    if (t.cycle_countdown != 0) --t.cycle_countdown;
    ++t.tick_count;
    if (t.tick_count & 0x1F) {
        p.machine.out(pc::kPicMasterCommand, pc::kPicEndOfInterrupt);
        return;
    }
    // Every 32nd tick keeps the previous handler's time of day going; it ends the interrupt.
    p.machine.call_far(t.old_timer_vector, regs);
}

}  // namespace zun
