#include "modules/handlers_timers.h"

#include "modules/box_cells.h"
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

// atimer and stimer: words 1 strobe, 2 delay, 3 length, 4 shift, 5 start time; spare low
// = phase, spare high bit 0 = strobe edge flag.
enum Phase : uint8_t { kIdle = 0, kDelaying = 1, kHolding = 2 };

uint16_t shifted(uint8_t value, uint8_t shift) { return shift >= 16 ? 0 : uint16_t(value << shift); }

Phase after_rise(Program& p, const ModuleRecord& rec) {
    return (rec.input(3) | WorkspaceGlobals(p.ds).hold()) != 0 ? kHolding : kIdle;
}

Ending time_pulse(Program& p, const ModuleRecord& rec, uint16_t now) {
    constexpr uint16_t kStartTime = 5;
    const StateByte phase = spare_low(rec);
    const uint8_t shift = rec.input(4);
    const uint16_t elapsed = uint16_t(now - rec.word(kStartTime));
    switch (phase.get()) {
    case kDelaying:
        if (elapsed > shifted(rec.input(2), shift)) {
            rec.set_word(kStartTime, now);
            rec.set_output(1);
            phase.set(after_rise(p, rec));
        }
        break;
    case kHolding:
        if (elapsed > shifted(rec.input(3), shift)) {
            rec.set_output(0);
            phase.set(kIdle);
        }
        break;
    default:
        if (!strobe_edge(rec.input(1), spare_high(rec), 0x01)) break;
        rec.set_word(kStartTime, now);
        if (rec.input(2) == 0) {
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

// ltimel: words 1 strobe, 2 delay, 3 length; word 4 low bit 0 = strobe edge flag.
Ending ltimel(Program& p, const ModuleRecord& rec) {
    const Countdowns c(rec);
    if (c.delay.get() != 0 || c.length.get() != 0) {
        step_countdowns(rec, c);  // strobes are not looked at while running
    } else if (strobe_edge(rec.input(1), low_byte(rec, 4), 0x01)) {
        start_countdowns(p, rec, c, rec.input(2), rec.input(3));
    }
    return Ending::show_output_lamp;
}

// ctimer: words 1 clock, 2 strobe, 3 delay, 4 length; word 5 low bit 0 = clock edge flag,
// bit 1 = strobe edge flag. A strobe restarts it even while it runs.
Ending ctimer(Program& p, const ModuleRecord& rec) {
    const Countdowns c(rec);
    const StateByte edges = low_byte(rec, 5);
    if (strobe_edge(rec.input(2), edges, 0x02)) {
        start_countdowns(p, rec, c, rec.input(3), rec.input(4));
    } else if (strobe_edge(rec.input(1), edges, 0x01)) {
        step_countdowns(rec, c);
    }
    return Ending::show_output_lamp;
}

Ending atimer(Program& p, const ModuleRecord& rec) {
    return time_pulse(p, rec, uint16_t(p.timer.tick_count));  // 582.9 ticks a second
}

Ending stimer(Program& p, const ModuleRecord& rec) { return time_pulse(p, rec, p.timer.seconds_count); }

}  // namespace zun
