// The envelope and slew modules: the triangle variy, the random-peak variz, the fast envm
// stepping on global ticks, the slow envm gliding with slew_step, and the slews slew and xslew.

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "modules/random_draws.h"
#include "modules/slew_step.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// Each is bit 0 of a different byte: the ramp direction, the strobe memory, and the running flag
// of a glide or slew.
constexpr uint8_t kFalling = 0x01;
constexpr uint8_t kEdge = 0x01;
constexpr uint8_t kActive = 0x01;

bool hold_byte_set(const Program& p) { return WorkspaceGlobals(p.ds).hold() != 0; }

// variy and variz: words 1 period, 2 range; word 3: low the direction, high the range last
// seen.
enum class RampStart { run, held, new_range };

RampStart ramp_start(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        set_input_default(rec, 1, 0x08);
        set_input_default(rec, 2, 0x63);
        rec.set_word(3, 0);
    }
    const uint8_t range = rec.input(2);
    if (hold_byte_set(p) || range == 0) {
        rec.set_output(0);
        rec.set_word(3, 0);
        return RampStart::held;
    }
    if (range == high_byte(rec, 3).get()) return RampStart::run;
    high_byte(rec, 3).set(range);
    low_byte(rec, 3).set(0);
    rec.set_output(0);
    return RampStart::new_range;
}

Ending variy(Program& p, const ModuleRecord& rec) {
    if (ramp_start(p, rec) != RampStart::run || !tick_test(p.scheduler, rec.input(1)))
        return Ending::show_output_if_changed;
    const StateByte dir = low_byte(rec, 3);
    if (dir.get() & kFalling) {
        rec.set_output(uint8_t(rec.output() - 1));
        if (rec.output() == 0) dir.set(0);
    } else {
        rec.set_output(uint8_t(rec.output() + 1));
        if (rec.output() >= rec.input(2)) dir.set(kFalling);
    }
    return Ending::show_output_if_changed;
}

// A peak from 1 to the range (word 4 low byte), climbed to from here.
void pick_peak(Program& p, const ModuleRecord& rec) {
    low_byte(rec, 4).set(uint8_t(scale_draw(rec.input(2), draw_byte(p)) + 1));
    low_byte(rec, 3).set(0);
}

Ending variz(Program& p, const ModuleRecord& rec) {
    const RampStart start = ramp_start(p, rec);
    if (start == RampStart::new_range) pick_peak(p, rec);
    if (start != RampStart::run || !tick_test(p.scheduler, rec.input(1))) return Ending::show_output_if_changed;
    const StateByte dir = low_byte(rec, 3);
    if (dir.get() & kFalling) {
        rec.set_output(uint8_t(rec.output() - 1));
        if (rec.output() == 0) pick_peak(p, rec);
    } else {
        rec.set_output(uint8_t(rec.output() + 1));
        if (rec.output() >= low_byte(rec, 4).get()) dir.set(kFalling);
    }
    return Ending::show_output_if_changed;
}

// Both envm: word 1 strobe, then time and value of each stage in words 2-7; the last value
// is also where the envelope starts.
void envelope_defaults(const ModuleRecord& rec) {
    set_input_default(rec, 1, 0x00);
    set_input_default(rec, 2, 0x03);
    set_input_default(rec, 3, 0x63);
    set_input_default(rec, 4, 0x06);
    set_input_default(rec, 5, 0x32);
    set_input_default(rec, 6, 0x01);
    set_input_default(rec, 7, 0x00);
}
uint8_t stage_time(const ModuleRecord& rec, uint8_t stage) { return rec.input(uint16_t(2 * stage)); }
uint8_t stage_value(const ModuleRecord& rec, uint8_t stage) { return rec.input(uint16_t(2 * stage + 1)); }

// Fast envm: word 8 low the target, high the period; word 9 low the stage, high the edge;
// word 10 low the step.
void begin_fast_stage(const ModuleRecord& rec, uint8_t stage) {
    const uint8_t target = stage_value(rec, stage);
    low_byte(rec, 9).set(stage);
    rec.set_word(8, uint16_t(stage_time(rec, stage) << 8 | target));
    const uint8_t out = rec.output();
    low_byte(rec, 10).set(target > out ? 0x01 : target < out ? 0xFF : 0x00);
}

Ending envm_fast(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        envelope_defaults(rec);
        rec.set_word(8, 0);
        rec.set_word(9, 0);
        rec.set_word(10, 1);
    }
    const StateByte stage = low_byte(rec, 9);
    if (strobe_edge(rec.input(1), high_byte(rec, 9), kEdge)) {
        rec.set_output(stage_value(rec, 3));
        begin_fast_stage(rec, 1);
    } else if (stage.get() != 0 && tick_test(p.scheduler, high_byte(rec, 8).get())) {
        rec.set_output(uint8_t(rec.output() + low_byte(rec, 10).get()));
        if (rec.output() == low_byte(rec, 8).get()) {
            const uint8_t next = uint8_t((stage.get() + 1) & 3);
            if (next == 0)
                stage.set(0);
            else
                begin_fast_stage(rec, next);
        }
    }
    return Ending::show_output_lamp;
}

// Slow envm: word 8 low the target, high the output kept for slew_step; word 9 low the
// stage time; words 10-12 the slew; spare word low the stage, high the edge.
constexpr uint16_t kSlowSlewWord = 10;

Ending envm_slow(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        envelope_defaults(rec);
        rec.set_word(12, 0);
    }
    const StateByte stage = spare_low(rec);
    const StateByte target = low_byte(rec, 8);
    const StateByte kept = high_byte(rec, 8);
    const StateByte time = low_byte(rec, 9);
    if (strobe_edge(rec.input(1), spare_high(rec), kEdge)) {
        stage.set(1);
        time.set(stage_time(rec, 1));
        target.set(stage_value(rec, 1));
        kept.set(stage_value(rec, 3));
        rec.set_word(12, 0);
    } else if (stage.get() == 0) {
        return Ending::show_output_lamp;
    } else if ((high_byte(rec, 12).get() & kActive) == 0) {
        stage.set(uint8_t((stage.get() + 1) & 3));
        if (stage.get() == 0) return Ending::show_output_lamp;
        target.set(stage_value(rec, stage.get()));
        time.set(stage_time(rec, stage.get()));
    }
    const uint16_t slew = uint16_t(rec.address() + ModuleRecord::word_offset(kSlowSlewWord));
    kept.set(slew_step(p.ds, slew, target.get(), kept.get(), time.get()));
    rec.set_output(kept.get());
    return Ending::show_output_lamp;
}

// slew and xslew: words 1 a, 2 b, 3 rate or time; word 4 the accumulator; word 5 low the
// start copy, high the target copy; spare word low the rate copy or countdown, high active.
struct SlewState {
    StateByte start, target, rate, active;

    explicit SlewState(const ModuleRecord& rec)
        : start(low_byte(rec, 5)), target(high_byte(rec, 5)), rate(spare_low(rec)), active(spare_high(rec)) {}

    bool running() const { return active.get() & kActive; }
    void set_running(bool on) const {
        active.set(uint8_t(on ? active.get() | kActive : active.get() & ~kActive));
    }
    // A new slew from a to b when either moved; false when nothing is to do or it jumped.
    bool restart(const ModuleRecord& rec, uint8_t time) const {
        const uint8_t a = rec.input(1), b = rec.input(2);
        if (b == rec.output() && a == start.get()) return false;
        target.set(b);
        start.set(a);
        rate.set(time);
        rec.set_output(b);
        if (time == 0) return false;
        rec.set_output(a);
        set_running(true);
        return true;
    }
};

Ending slew(Program& p, const ModuleRecord& rec) {
    const SlewState s(rec);
    if (!s.running()) {
        if (s.restart(rec, rec.input(3))) rec.set_word(4, uint16_t(rec.input(1) * rec.input(3)));
    } else if ((p.state.cycle_counter & 1) == 0) {
        if (s.rate.get() == 0) {  // only a damaged record runs with no rate: end at the target
            rec.set_output(s.target.get());
            s.set_running(false);
            return Ending::show_output_if_changed;
        }
        const uint16_t acc = uint16_t(rec.word(4) - s.start.get() + s.target.get());
        rec.set_word(4, acc);
        rec.set_output(uint8_t(acc / s.rate.get()));
        if (rec.output() == s.target.get()) s.set_running(false);
    }
    return Ending::show_output_if_changed;
}

Ending xslew(Program&, const ModuleRecord& rec) {
    const SlewState s(rec);
    if (!s.running()) {
        if (s.restart(rec, rec.input(3))) rec.set_word(4, uint16_t(rec.input(1) << 8));
        return Ending::show_output_if_changed;
    }
    s.rate.set(uint8_t(s.rate.get() - 1));
    if (s.rate.get() != 0) return Ending::show_output_if_changed;
    const uint8_t time = rec.input(3);
    if (time == 0) {
        rec.set_output(rec.input(2));
        s.set_running(false);
        return Ending::show_output_if_changed;
    }
    s.rate.set(time);
    const uint16_t acc = uint16_t(rec.word(4) - s.start.get() + s.target.get());
    rec.set_word(4, acc);
    rec.set_output(uint8_t(acc >> 8));
    if (rec.output() == s.target.get()) s.set_running(false);
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::variy, variy}, {Slot::variz, variz}, {Slot::envm_6d, envm_fast},
    {Slot::envm_6e, envm_slow}, {Slot::slew, slew}, {Slot::xslew, xslew},
};

}  // namespace

HandlerFamily envelope_handlers() { return {kCalc, {}}; }

}  // namespace zun
