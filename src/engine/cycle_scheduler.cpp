#include "engine/cycle_scheduler.h"

#include <algorithm>

#include "engine/cycle_panels.h"
#include "engine/rhythm_clocks.h"
#include "shared/config_block.h"
#include "shared/endings.h"
#include "shared/handler_slot.h"
#include "shared/panel_cells.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

constexpr uint8_t kActiveSensing = 0xFE;
constexpr uint8_t kActiveSensingTicks = 0x80;  // sent in the ticks whose low 7 bits are 0
constexpr uint8_t kMidiClock = 0xF8;

bool external_sync_runs(Program& p) {
    return (p.state.external_sync & 1) && WorkspaceGlobals(p.ds).hold() == 0;
}

// Active Sensing goes out once for each tick whose low 7 bits are 0, however many passes the
// loop makes during that tick.
void send_active_sensing(Program& p) {
    const uint32_t tick = p.timer.tick_count;
    if (ConfigBlock(p.ds).active_sensing() == 0 || (tick & (kActiveSensingTicks - 1)) != 0) return;
    if (tick == p.scheduler.sensed_tick) return;
    p.scheduler.sensed_tick = tick;
    p.midi().midi_queue_all(kActiveSensing);
}

// Ticks until the next Active Sensing tick, counting this one only if it is still to send.
uint32_t ticks_to_active_sensing(const Program& p) {
    const uint32_t tick = p.timer.tick_count;
    const uint32_t into = tick & (kActiveSensingTicks - 1);
    if (into == 0) return tick == p.scheduler.sensed_tick ? kActiveSensingTicks : 0;
    // With low bits 70 hex the next one is 16 ticks away.
    return kActiveSensingTicks - into;
}

}  // namespace

int64_t next_cycle_due_ns(Program& p) {
    // A clock counted since the last test (by a pump after it) starts a cycle in the next pass.
    if (external_sync_runs(p))
        return p.received.rx_realtime_counts[0] != p.scheduler.last_clock_count ? 0 : pc::Pit::kNever;
    const WorkspaceGlobals g(p.ds);
    uint32_t ahead = g.free_run() != 0 ? 0 : p.timer.cycle_countdown;
    if (ConfigBlock(p.ds).active_sensing() != 0) ahead = std::min(ahead, ticks_to_active_sensing(p));
    return ahead == 0 ? 0 : p.machine.tick_due_ns(ahead);
}

SchedulerOutcome cycle_scheduler(Program& p) {
    RuntimeState& s = p.state;
    SchedulerState& sch = p.scheduler;
    WorkspaceGlobals g(p.ds);

    if (external_sync_runs(p)) {
        const uint8_t count = p.received.rx_realtime_counts[0];
        if (count == sch.last_clock_count) {
            p.midi().midi_pump();
            return SchedulerOutcome::idle;
        }
        sch.last_clock_count = count;
        s.headroom = count;
        // What the cycle sends carries the clock's delivery time, not that of a tick taken since.
        if (const int64_t clock_due = p.machine.input_due_ns(); clock_due != pc::Pit::kNever)
            p.machine.run_from(clock_due);
        run_cycle(p);
        return SchedulerOutcome::cycle_ran;
    }

    send_active_sensing(p);
    p.midi().midi_pump();
    if (g.free_run() == 0 && p.timer.cycle_countdown != 0) {
        if (sch.idle_seen == 0) {
            sch.idle_seen = 1;
            s.headroom = uint8_t(p.timer.cycle_countdown);
        }
        p.midi().midi_pump();
        return SchedulerOutcome::idle;
    }
    // Reloaded when the cycle starts: ticks lost while late are not made up.
    p.timer.cycle_countdown = g.cycle_period();
    if (sch.idle_seen == 0) s.headroom = 0;
    run_cycle(p);
    return SchedulerOutcome::cycle_ran;
}

void run_cycle(Program& p) {
    cycle_bookkeeping(p);
    run_calc_list(p);
}

void cycle_bookkeeping(Program& p) {
    RuntimeState& s = p.state;
    WorkspaceGlobals g(p.ds);
    const TextPage page(p.machine.memory(), page_segment(s.current_page));

    p.scheduler.idle_seen = 0;  // B1
    s.measure_start = 0;
    if (--s.measure_countdown == 0) {  // B2
        s.measure_countdown = g.ticks_per_measure();
        s.measure_start = 1;
        ++s.measure_counter;
        page.show_decimal_word(cell_offset(kRowMeasure, 0), s.measure_counter);
    }
    ++s.cycle_counter;    // B3
    if (g.hold() != 0) {  // B4
        s.measure_countdown = 1;
        s.measure_start = 1;
        s.measure_counter = 0;
        s.cycle_counter = 0;
    }
    tick_dividers(p);                // B5
    if (p.timer.second_flag != 0) {  // B6
        p.timer.second_flag = 0;
        page.show_decimal_word(cell_offset(kRowSeconds, 0), p.timer.seconds_count);
    }
    if (s.reset_countdown) --s.reset_countdown;  // B7
    if (s.command_countdown) --s.command_countdown;
    exchange_mute_sets(p);  // B8
    show_mute_lamps(p);     // B9
    if (s.current_page != 0) {
        show_ap_bar_lamps(p);         // B10
        show_rhythm_grid(p);          // B11
        sync_rhythm_page_address(p);  // B12
    }
    sync_rhythm_clock_fields(p);                                     // B13
    step_rhythm_clocks(p);                                           // B14
    if (s.current_page != 0) show_rhythm_clock_controls(p);          // B15
    if (g.ap_reload()) g.set_ap_reload(uint8_t(g.ap_reload() - 1));  // B16
    if (s.clock_out & 1) {                                           // B17
        p.midi().out_port_select = 0;
        p.midi().midi_queue_byte(kMidiClock);
    }
}

void tick_dividers(Program& p) {
    SchedulerState& sch = p.scheduler;
    RuntimeState& s = p.state;
    if (WorkspaceGlobals(p.ds).hold() != 0) sch.resync_pending |= 1;
    if (s.measure_start == 1 && (sch.resync_pending & 1)) {
        sch.resync_pending &= uint8_t(~1);
        sch.tick_countdowns.fill(1);
        sch.measure_countdowns.fill(1);
    }
    sch.tick_bits.fill(0);
    for (int n = 0; n < 256; ++n) {
        if (--sch.tick_countdowns[n] == 0) {
            sch.tick_countdowns[n] = uint8_t(n);
            sch.tick_bits[n >> 3] |= uint8_t(1u << (n & 7));
        }
    }
    sch.measure_bits.fill(0);
    if (s.measure_start != 1) return;
    for (int n = 0; n < 64; ++n) {
        if (--sch.measure_countdowns[n] == 0) {
            sch.measure_countdowns[n] = uint8_t(n + 1);
            sch.measure_bits[n >> 3] |= uint8_t(1u << (n & 7));
        }
    }
}

void run_calc_list(Program& p) {
    const CalcList list(p.ds);
    for (uint16_t i = 0; i < kCalcListEntries; ++i) {
        const auto slot = slot_number(list.slot(i));
        if (slot == kEndSlot) return;
        // Anything but a bound calculation slot runs next_module: only the pump.
        if (slot && *slot > kNextModuleSlot && *slot < kFirstClickSlot) {
            if (CalcHandler handler = p.calc_handlers[size_t(*slot)]) {
                const ModuleRecord rec(p.ds, list.record(i));
                apply_ending(p.machine.memory(), rec, handler(p, rec));
            }
        }
        // Pumped after each entry, so MIDI output keeps moving through a long list.
        p.midi().midi_pump();
    }
}

}  // namespace zun
