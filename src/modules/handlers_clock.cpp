// The clock modules: pulses and gates derived from the calculation cycle, the dividers, the
// measure start and the seconds counter. The timers are in handlers_clock_timers.cpp.

#include <algorithm>

#include "modules/box_cells.h"
#include "modules/clock_words.h"
#include "modules/handler_slots.h"
#include "modules/handlers_clock_timers.h"
#include "modules/module_families.h"
#include "shared/endings.h"
#include "shared/random_state.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// Runs each clock module once per calculation pass and leaves its result in the record's output,
// mostly 0 or 1, a velocity for klock and clock. Most handlers look at hold first, then either ask
// the scheduler whether the current tick matches or count passes down themselves. State between
// passes lives in the module record: the two spare bytes, a flags bit and, for secs, a start word.
// The returned ending selects what follows the handler. The table at the end binds each handler,
// and the four timers, to its slot.
constexpr uint8_t kHold = BetaWord::hold;  // the same word in every clock
// held() reads one word index for whatever module it is given, so a clock whose hold input moves
// to another word must fail to compile here.
static_assert(SecsWord::hold == kHold && MclkWord::hold == kHold && MclockWord::hold == kHold &&
              MuclkWord::hold == kHold && SyclkWord::hold == kHold && KlockWord::hold == kHold &&
              ClockWord::hold == kHold && IclockWord::hold == kHold && KclockWord::hold == kHold &&
              NrandWord::hold == kHold);
constexpr uint8_t kClockWaiting = 0x02;  // clock's flags bit 1: waiting for a measure start

// Merges the module's own hold input with the workspace hold byte.
bool held(Program& p, const ModuleRecord& rec) {
    return is_held(rec.input(kHold), WorkspaceGlobals(p.ds).hold());
}

// Period in cycles of syclk, klock and clock: speed in 32nd notes doubled per shift step.
uint8_t clock_period(const ModuleRecord& rec, uint16_t speed_word, uint16_t shift_word) {
    // Both steps keep 8 bits. Speed 1 with shift 2 gives 4, so a period of 12; speed 1 with shift
    // 7 gives 128, and 384 wraps to 128.
    const uint8_t d = uint8_t(rec.input(speed_word) << (rec.input(shift_word) & 7));
    return uint8_t(3 * d);
}

// The gate length of klock and clock: the sustain fraction of a period, at least 1.
uint8_t gate_length(uint8_t period, uint8_t sustain) { return uint8_t(std::max((period * sustain) >> 8, 1)); }

// klock and clock start as an eighth-note clock, a quarter of each period on, velocity 3Fh.
template <class Word>
void note_clock_defaults(const ModuleRecord& rec) {
    set_input_default(rec, Word::speed, 1);
    set_input_default(rec, Word::shift, 2);
    set_input_default(rec, Word::sustain, 0x40);
    set_input_default(rec, Word::velocity, 0x3F);
}

// The on countdown in the spare word's high byte gives the velocity while it runs.
void gate_output(const ModuleRecord& rec, uint8_t velocity) {
    // Counts passes, not ticks. A count of 2 gives the velocity on this pass and the next, then 0.
    const StateByte on = spare_high(rec);
    if (on.get() == 0) {
        rec.set_output(0);
        return;
    }
    on.set(uint8_t(on.get() - 1));
    rec.set_output(velocity);
}

Ending beta(Program& p, const ModuleRecord& rec) {
    // Tests its Hold input alone, not the hold byte.
    if (rec.input(BetaWord::hold) != 0) {
        rec.set_output(0);
    } else {
        const uint8_t shift = rec.input(BetaWord::shift);
        // The shift picks the rate and the mask the bits kept: shift 3 with mask 1 toggles every 8
        // counts. Shifts of 16 or more are caught first and give 0.
        const uint16_t count = shift >= 16 ? uint16_t(0) : uint16_t(p.state.cycle_counter >> shift);
        rec.set_output(uint8_t(count & rec.input(BetaWord::mask)));
    }
    return Ending::show_output_lamp;
}

Ending secs(Program& p, const ModuleRecord& rec) {
    constexpr int kReadoutRow = 3;
    if (held(p, rec)) {
        // Holding keeps moving the start to the present second, so the count begins from 0 on
        // release. The output stays as it was.
        rec.set_word(SecsWord::start_second, p.timer.seconds_count);
        return Ending::show_output_if_changed;
    }
    // Unsigned 16-bit subtraction stays right when the seconds counter wraps past FFFFh.
    const uint16_t elapsed = uint16_t(p.timer.seconds_count - rec.word(SecsWord::start_second));
    const uint8_t m = rec.input(SecsWord::display);
    // After 125 seconds, display 0 gives 125, 1 gives 5 and higher values give 2. The output keeps
    // the low 8 bits.
    rec.set_output(uint8_t(m == 0 ? elapsed : m == 1 ? elapsed % 60 : elapsed / 60));
    const BoxCells box(p.machine.memory(), rec);
    const bool drag_or_edit = p.state.value_drag_active || p.state.magenta_edit_active;
    box.show_decimal(kReadoutRow, 0, rec.output(), drag_or_edit, 0x06);
    if (m == 1) box.put_char(kReadoutRow, 0, ':');
    return Ending::show_output_if_changed;
}

Ending mclk(Program& p, const ModuleRecord& rec) {
    const StateByte countdown = spare_low(rec);
    const StateByte running = spare_high(rec);
    rec.set_output(0);
    // Returning before the counters are touched freezes a running delay, which goes on after
    // release.
    if (held(p, rec)) return Ending::show_output_lamp;
    if (running.get() == 0) {
        if (p.state.measure_start == 0) return Ending::show_output_lamp;
        // The extra 1 is used up by the decrement below in this same pass, so delay 0 fires on the
        // measure start itself and delay 3 fires three passes later. Delay 255 wraps to 0 here and
        // still fires 255 passes later.
        countdown.set(uint8_t(rec.input(MclkWord::delay) + 1));
        running.set(1);
    }
    countdown.set(uint8_t(countdown.get() - 1));
    if (countdown.get() == 0) {
        running.set(0);
        rec.set_output(1);
    }
    return Ending::show_output_lamp;
}

Ending mclock(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) set_input_default(rec, MclockWord::measures, 1);
    const uint8_t m = rec.input(MclockWord::measures);
    // Testing for 0 first keeps m - 1 from going negative. Measures 1 to 64 select bits 0 to 63,
    // and 65 selects bit 0 again.
    const bool fires = !held(p, rec) && m != 0 && p.scheduler.measure_bit(uint8_t((m - 1) % 64));
    rec.set_output(fires ? 1 : 0);
    return Ending::show_output_lamp;
}

Ending muclk(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) set_input_default(rec, MuclkWord::ticks, 0x0C);
    rec.set_output(held(p, rec) ? 0 : tick_test(p.scheduler, rec.input(MuclkWord::ticks)));
    return Ending::show_output_lamp;
}

Ending syclk(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        set_input_default(rec, SyclkWord::speed, 1);
        set_input_default(rec, SyclkWord::shift, 2);
    }
    // Speed 0 switches the clock off, so the tick test is skipped.
    const bool off = held(p, rec) || rec.input(SyclkWord::speed) == 0;
    const uint8_t period = clock_period(rec, SyclkWord::speed, SyclkWord::shift);
    rec.set_output(off ? 0 : tick_test(p.scheduler, period));
    return Ending::show_output_lamp;
}

// klock: spare low = wait, high = on.
Ending klock(Program& p, const ModuleRecord& rec) {
    const StateByte wait = spare_low(rec);
    if (first_run(rec)) {
        note_clock_defaults<KlockWord>(rec);
        // With 1 here the first pass that isn't held counts down to 0 and tests the tick at once.
        wait.set(1);
    }
    rec.set_output(0);
    if (held(p, rec)) return Ending::show_output_lamp;
    wait.set(uint8_t(wait.get() - 1));
    if (wait.get() == 0) {
        wait.set(1);  // looked at again on the next pass
        const uint8_t period = clock_period(rec, KlockWord::speed, KlockWord::shift);
        if (rec.input(KlockWord::speed) == 0 || !tick_test(p.scheduler, period))
            return Ending::show_output_lamp;
        // With a period of 12 the wait is 11, so testing resumes one pass before the next period
        // is due and repeats each pass until a tick matches. This keeps the clock tied to the
        // scheduler's ticks.
        wait.set(uint8_t(period - 1));
        spare_high(rec).set(gate_length(uint8_t(period - 1), rec.input(KlockWord::sustain)));
    }
    gate_output(rec, rec.input(KlockWord::velocity));
    return Ending::show_output_lamp;
}

// clock: spare low = countdown, high = on; flags bit 1 = waiting for a measure start.
Ending clock(Program& p, const ModuleRecord& rec) {
    const StateByte countdown = spare_low(rec);
    if (first_run(rec)) {
        note_clock_defaults<ClockWord>(rec);
        rec.set_flags(uint8_t(rec.flags() | kClockWaiting));
    }
    rec.set_output(0);
    if (held(p, rec)) {
        // Setting the flag on every held pass makes the clock start again on a measure start after
        // release, not in mid-measure.
        rec.set_flags(uint8_t(rec.flags() | kClockWaiting));
        return Ending::show_output_lamp;
    }
    if (rec.flags() & kClockWaiting) {
        if (p.state.measure_start == 0) return Ending::show_output_lamp;
        rec.set_flags(uint8_t(rec.flags() & ~kClockWaiting));
        // A countdown of 1 reaches 0 just below, so the first period begins on the measure start
        // itself. Clearing the on count drops what is left of a gate cut off by hold.
        countdown.set(1);
        spare_high(rec).set(0);
    }
    countdown.set(uint8_t(countdown.get() - 1));
    if (countdown.get() == 0) {
        // With speed 0 this leaves the countdown at 1, so the speed is looked at again on every
        // pass.
        countdown.set(1);
        if (rec.input(ClockWord::speed) == 0) return Ending::show_output_lamp;
        const uint8_t period = clock_period(rec, ClockWord::speed, ClockWord::shift);
        // The tempo input shortens the period: 12 with tempo 4 repeats every 8 passes, and sustain
        // 40h then gives a gate of 2. Unlike klock, the repeat counts passes without a tick test.
        const uint8_t c = uint8_t(period - rec.input(ClockWord::tempo));
        countdown.set(c);  // 0 counts as 256
        spare_high(rec).set(gate_length(c, rec.input(ClockWord::sustain)));
    }
    gate_output(rec, rec.input(ClockWord::velocity));
    return Ending::show_output_lamp;
}

// iclock: edge flags of clock inputs 1-4 in bits 0-3 of the spare high byte.
Ending iclock(Program& p, const ModuleRecord& rec) {
    if (held(p, rec)) return Ending::pulse_output;
    const StateByte edges = spare_high(rec);
    bool any = false;
    // The compound assignment doesn't short-circuit, so all four edge flags are brought up to date
    // even after one input has fired.
    for (uint16_t k = 0; k < 4; ++k)
        any |= strobe_edge(rec.input(uint16_t(IclockWord::clock1 + k)), edges, uint8_t(1u << k));
    if (any) rec.set_output(1);
    return Ending::pulse_output;
}

Ending kclock(Program& p, const ModuleRecord& rec) {
    // The loop ends at the first matching ticks input, so several matches on one pass still give a
    // single 1.
    bool fires = false;
    if (!held(p, rec))
        for (uint16_t k = KclockWord::ticks1; k <= KclockWord::ticks4 && !fires; ++k)
            fires = tick_test(p.scheduler, rec.input(k));
    rec.set_output(fires ? 1 : 0);
    return Ending::show_output_lamp;
}

Ending nrand(Program& p, const ModuleRecord& rec) {
    if (held(p, rec)) {
        rec.set_output(0);
        return Ending::show_output_lamp;
    }
    // Drawn on every pass that isn't held, whether or not the tick matches, so the random state
    // advances at a steady rate.
    const uint8_t r = uint8_t(random_draw(p.random));
    // Dither 0 never passes, 80h passes for half of the 256 draw values, and FFh fails only on a
    // draw of FFh.
    const bool odds = rec.input(NrandWord::dither) > r;
    rec.set_output(odds ? tick_test(p.scheduler, rec.input(NrandWord::ticks)) : 0);
    return Ending::show_output_lamp;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::beta, beta}, {Slot::secs, secs}, {Slot::mclk, mclk}, {Slot::mclock, mclock},
    {Slot::muclk, muclk},
    {Slot::syclk, syclk}, {Slot::klock, klock}, {Slot::clock, clock}, {Slot::iclock, iclock},
    {Slot::kclock, kclock},
    {Slot::nrand, nrand}, {Slot::ltimel, ltimel}, {Slot::ctimer, ctimer}, {Slot::atimer, atimer},
    {Slot::stimer, stimer},
};
// clang-format on

}  // namespace

// The second list is empty because the clocks and timers bind no click handlers.
HandlerFamily clock_handlers() { return {kCalc, {}}; }

}  // namespace zun
