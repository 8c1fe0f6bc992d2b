#include "modules/handlers_clock_timers.h"

#include "modules/box_cells.h"
#include "modules/clock_words.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// Shared by the timers: the spare word's low byte and high byte count the delay and the
// length of the pulse, or hold the phase and the strobe flag (atimer, stimer).
struct Countdowns {
    explicit Countdowns(const ModuleRecord& rec) : delay(spare_low(rec)), length(spare_high(rec)) {}
    StateByte delay;
    StateByte length;
};

// A strobe starts the delay; a delay of 0 raises the output at once.
void start_countdowns(Program& p, const ModuleRecord& rec, const Countdowns& c, uint8_t delay,
                      uint8_t length) {
    c.delay.set(delay);
    c.length.set(uint8_t(length | WorkspaceGlobals(p.ds).hold()));
    rec.set_output(delay == 0 ? 1 : 0);
}

// One step of the running countdowns: the delay first, then the pulse length.
void step_countdowns(const ModuleRecord& rec, const Countdowns& c) {
    if (c.delay.get() != 0) {
        c.delay.set(uint8_t(c.delay.get() - 1));
        if (c.delay.get() == 0) rec.set_output(1);
    } else if (c.length.get() != 0) {
        c.length.set(uint8_t(c.length.get() - 1));
        if (c.length.get() == 0) rec.set_output(0);
    }
}

// atimer and stimer: spare low = phase, spare high bit 0 = strobe edge flag.
enum Phase : uint8_t { kIdle = 0, kDelaying = 1, kHolding = 2 };

uint16_t shifted(uint8_t value, uint8_t shift) {
    return shift >= 16 ? uint16_t(0) : uint16_t(value << shift);
}

Phase after_rise(Program& p, const ModuleRecord& rec) {
    return (rec.input(TimePulseWord::length) | WorkspaceGlobals(p.ds).hold()) != 0 ? kHolding : kIdle;
}

Ending time_pulse(Program& p, const ModuleRecord& rec, uint16_t now) {
    using W = TimePulseWord;
    const StateByte phase = spare_low(rec);
    const uint8_t shift = rec.input(W::shift);
    const uint16_t elapsed = uint16_t(now - rec.word(W::start_time));
    switch (phase.get()) {
    case kDelaying:
        if (elapsed > shifted(rec.input(W::delay), shift)) {
            rec.set_word(W::start_time, now);
            rec.set_output(1);
            phase.set(after_rise(p, rec));
        }
        break;
    case kHolding:
        if (elapsed > shifted(rec.input(W::length), shift)) {
            rec.set_output(0);
            phase.set(kIdle);
        }
        break;
    default:
        if (!strobe_edge(rec.input(W::strobe), spare_high(rec), 0x01)) break;
        rec.set_word(W::start_time, now);
        if (rec.input(W::delay) == 0) {
            rec.set_output(1);
            phase.set(after_rise(p, rec));
        } else {
            phase.set(kDelaying);
            rec.set_output(0);
        }
        break;
    }
    return Ending::show_output_lamp;
}

}  // namespace

// ltimel: strobes are not looked at while it runs.
Ending ltimel(Program& p, const ModuleRecord& rec) {
    const Countdowns c(rec);
    if (c.delay.get() != 0 || c.length.get() != 0) {
        step_countdowns(rec, c);
    } else if (strobe_edge(rec.input(LtimelWord::strobe), low_byte(rec, LtimelWord::edge), 0x01)) {
        start_countdowns(p, rec, c, rec.input(LtimelWord::delay), rec.input(LtimelWord::length));
    }
    return Ending::show_output_lamp;
}

// ctimer: a strobe restarts it even while it runs.
Ending ctimer(Program& p, const ModuleRecord& rec) {
    const Countdowns c(rec);
    const StateByte edges = low_byte(rec, CtimerWord::edge);
    if (strobe_edge(rec.input(CtimerWord::strobe), edges, 0x02)) {
        start_countdowns(p, rec, c, rec.input(CtimerWord::delay), rec.input(CtimerWord::length));
    } else if (strobe_edge(rec.input(CtimerWord::clock), edges, 0x01)) {
        step_countdowns(rec, c);
    }
    return Ending::show_output_lamp;
}

Ending atimer(Program& p, const ModuleRecord& rec) {
    return time_pulse(p, rec, uint16_t(p.timer.tick_count));  // 582.9 ticks a second
}

Ending stimer(Program& p, const ModuleRecord& rec) { return time_pulse(p, rec, p.timer.seconds_count); }

}  // namespace zun
