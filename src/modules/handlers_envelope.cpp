// The envelope and slew modules: the triangle variy, the random-peak variz, the fast envm
// stepping on global ticks, the slow envm gliding with slew_step, and the slews slew and xslew.

#include "modules/box_cells.h"
#include "modules/envelope_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/random_draws.h"
#include "modules/slew_step.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kFalling = 0x01;
constexpr uint8_t kEdge = 0x01;
// Marks a glide in progress, both in the high byte of envm_slow's countdown word and in the spare
// high byte of slew and xslew.
constexpr uint8_t kActive = 0x01;

// Only ramp_start asks for this, so the hold stops variy and variz while the envelope and slew
// handlers don't check it.
bool hold_byte_set(const Program& p) { return WorkspaceGlobals(p.ds).hold() != 0; }

// variy and variz.
enum class RampStart { run, held, new_range };

// Compares the range input with the copy in the state word's high byte to tell a running ramp from
// one that must start over. A cleared state word remembers range 0, which no running ramp has, so
// the first call after a first run or a hold reports new_range.
RampStart ramp_start(Program& p, const ModuleRecord& rec) {
    using W = RampWord;
    if (first_run(rec)) {
        set_input_default(rec, W::period, 0x08);
        set_input_default(rec, W::range, 0x63);
        rec.set_word(W::state, 0);
    }
    const uint8_t range = rec.input(W::range);
    if (hold_byte_set(p) || range == 0) {
        rec.set_output(0);
        // Forgetting the range as well as the direction makes the ramp restart from 0 after the
        // hold, and makes variz draw a fresh peak.
        rec.set_word(W::state, 0);
        return RampStart::held;
    }
    if (range == high_byte(rec, W::state).get()) return RampStart::run;
    high_byte(rec, W::state).set(range);
    low_byte(rec, W::state).set(0);
    rec.set_output(0);
    return RampStart::new_range;
}

// Moves the output by one per passed tick test, turning at the range and at 0: range 3 gives 0, 1,
// 2, 3, 2, 1, 0. A call that finds a hold or a new range only resets and doesn't step.
Ending variy(Program& p, const ModuleRecord& rec) {
    if (ramp_start(p, rec) != RampStart::run || !tick_test(p.scheduler, rec.input(VariyWord::period)))
        return Ending::show_output_if_changed;
    const StateByte dir = low_byte(rec, VariyWord::state);
    if (dir.get() & kFalling) {
        rec.set_output(uint8_t(rec.output() - 1));
        if (rec.output() == 0) dir.set(0);
    } else {
        rec.set_output(uint8_t(rec.output() + 1));
        // Uses >= because the turn must still happen if the output is already at or past the
        // range.
        if (rec.output() >= rec.input(VariyWord::range)) dir.set(kFalling);
    }
    return Ending::show_output_if_changed;
}

// A peak from 1 to the range, climbed to from here.
void pick_peak(Program& p, const ModuleRecord& rec) {
    // The added 1 keeps the peak off zero, so a climb has at least one step.
    const uint8_t peak = uint8_t(scale_draw(rec.input(VarizWord::range), draw_byte(p)) + 1);
    low_byte(rec, VarizWord::peak).set(peak);
    // Only the low byte is cleared. The high byte holds the range last seen, and losing it would
    // make the next call restart the ramp.
    low_byte(rec, VarizWord::state).set(0);
}

// Works like variy but turns at the drawn peak, and draws another each time the output falls back
// to 0. The new_range case must draw before the first step, since the peak byte may still belong
// to the old range.
Ending variz(Program& p, const ModuleRecord& rec) {
    const RampStart start = ramp_start(p, rec);
    if (start == RampStart::new_range) pick_peak(p, rec);
    if (start != RampStart::run || !tick_test(p.scheduler, rec.input(VarizWord::period)))
        return Ending::show_output_if_changed;
    const StateByte dir = low_byte(rec, VarizWord::state);
    if (dir.get() & kFalling) {
        rec.set_output(uint8_t(rec.output() - 1));
        if (rec.output() == 0) pick_peak(p, rec);
    } else {
        rec.set_output(uint8_t(rec.output() + 1));
        if (rec.output() >= low_byte(rec, VarizWord::peak).get()) dir.set(kFalling);
    }
    return Ending::show_output_if_changed;
}

void envelope_defaults(const ModuleRecord& rec) {
    using W = EnvmWord;
    set_input_default(rec, W::strobe, 0x00);
    set_input_default(rec, W::time1, 0x03);
    set_input_default(rec, W::value1, 0x63);
    set_input_default(rec, W::time2, 0x06);
    set_input_default(rec, W::value2, 0x32);
    set_input_default(rec, W::time3, 0x01);
    set_input_default(rec, W::value3, 0x00);
}

// Stage k (1-3) has its time and value words in that order.
uint8_t stage_time(const ModuleRecord& rec, uint8_t stage) {
    // Expects a stage from 1 to 3; stage 0 means idle and would index below the first time word.
    return rec.input(uint16_t(EnvmWord::time1 + 2 * (stage - 1)));
}
uint8_t stage_value(const ModuleRecord& rec, uint8_t stage) {
    return rec.input(uint16_t(EnvmWord::value1 + 2 * (stage - 1)));
}

// Copies the stage's time and target into the record, so input changes during a stage wait for the
// next one. The step is added modulo 256, so 0xFF counts down: from 99 to 50 the first step is 99
// + 255 = 354, kept as 98.
void begin_fast_stage(const ModuleRecord& rec, uint8_t stage) {
    using W = FastEnvmWord;
    const uint8_t target = stage_value(rec, stage);
    low_byte(rec, W::stage).set(stage);
    rec.set_word(W::target, uint16_t(stage_time(rec, stage) << 8 | target));
    const uint8_t out = rec.output();
    low_byte(rec, W::step).set(target > out ? 0x01 : target < out ? 0xFF : 0x00);
}

// A strobe edge restarts the envelope from any stage; otherwise each passed tick test moves the
// output one step. Steps of one towards a copied target land on it exactly, so equality is enough
// to end a stage.
Ending envm_fast(Program& p, const ModuleRecord& rec) {
    using W = FastEnvmWord;
    if (first_run(rec)) {
        envelope_defaults(rec);
        rec.set_word(W::target, 0);
        rec.set_word(W::stage, 0);
        rec.set_word(W::step, 1);
    }
    const StateByte stage = low_byte(rec, W::stage);
    if (strobe_edge(rec.input(W::strobe), high_byte(rec, W::stage), kEdge)) {
        // The output must be set first, because begin_fast_stage derives the step's direction from
        // it.
        rec.set_output(stage_value(rec, 3));
        begin_fast_stage(rec, 1);
    } else if (stage.get() != 0 && tick_test(p.scheduler, high_byte(rec, W::target).get())) {
        rec.set_output(uint8_t(rec.output() + low_byte(rec, W::step).get()));
        if (rec.output() == low_byte(rec, W::target).get()) {
            // Stages run 1, 2, 3, and then (3 + 1) & 3 = 0 leaves the envelope idle at its last
            // value.
            const uint8_t next = uint8_t((stage.get() + 1) & 3);
            if (next == 0)
                stage.set(0);
            else
                begin_fast_stage(rec, next);
        }
    }
    return Ending::show_output_lamp;
}

// Each stage is a glide done by slew_step, which gets the previous result back through the kept
// byte. A clear active bit on entry means the last glide is over, so the next stage is loaded and
// its first step taken in the same call.
Ending envm_slow(Program& p, const ModuleRecord& rec) {
    using W = SlowEnvmWord;
    if (first_run(rec)) {
        envelope_defaults(rec);
        rec.set_word(W::slew_countdown, 0);
    }
    const StateByte stage = spare_low(rec);
    const StateByte target = low_byte(rec, W::target);
    const StateByte kept = high_byte(rec, W::target);
    const StateByte time = low_byte(rec, W::time);
    if (strobe_edge(rec.input(W::strobe), spare_high(rec), kEdge)) {
        stage.set(1);
        time.set(stage_time(rec, 1));
        target.set(stage_value(rec, 1));
        kept.set(stage_value(rec, 3));
        // Clearing the countdown word drops the active bit of a glide cut short by the strobe, so
        // the old glide isn't continued.
        rec.set_word(W::slew_countdown, 0);
    } else if (stage.get() == 0) {
        return Ending::show_output_lamp;
    } else if ((high_byte(rec, W::slew_countdown).get() & kActive) == 0) {
        stage.set(uint8_t((stage.get() + 1) & 3));
        if (stage.get() == 0) return Ending::show_output_lamp;
        target.set(stage_value(rec, stage.get()));
        time.set(stage_time(rec, stage.get()));
    }
    const uint16_t slew = uint16_t(rec.address() + ModuleRecord::word_offset(W::slew));
    kept.set(slew_step(p.ds, slew, target.get(), kept.get(), time.get()));
    rec.set_output(kept.get());
    return Ending::show_output_lamp;
}

// slew and xslew share every word but the rate or time.
static_assert(int(SlewWord::a) == int(XslewWord::a) && int(SlewWord::b) == int(XslewWord::b) &&
              int(SlewWord::accumulator) == int(XslewWord::accumulator) &&
              int(SlewWord::copies) == int(XslewWord::copies));

// The members write through to bytes of the record, which is why const methods can change them and
// why a SlewState built anew on each call still finds the running slew. In xslew, rate is a
// countdown instead of a fixed copy.
struct SlewState {
    StateByte start, target, rate, active;

    explicit SlewState(const ModuleRecord& rec)
        : start(low_byte(rec, SlewWord::copies)),
          target(high_byte(rec, SlewWord::copies)),
          rate(spare_low(rec)),
          active(spare_high(rec)) {}

    bool running() const { return active.get() & kActive; }
    void set_running(bool on) const {
        active.set(uint8_t(on ? active.get() | kActive : active.get() & ~kActive));
    }
    // A new slew from a to b when either moved; false when nothing is to do or it jumped.
    bool restart(const ModuleRecord& rec, uint8_t time) const {
        const uint8_t a = rec.input(SlewWord::a), b = rec.input(SlewWord::b);
        // After a finished slew the output equals b and start equals a, so unchanged inputs don't
        // trigger another.
        if (b == rec.output() && a == start.get()) return false;
        target.set(b);
        start.set(a);
        rate.set(time);
        // With time 0 this is the final value; otherwise the output goes back to a below and the
        // glide begins.
        rec.set_output(b);
        if (time == 0) return false;
        rec.set_output(a);
        set_running(true);
        return true;
    }
};

// Accumulates value times rate and divides it out again, so a rising glide takes rate steps, one
// on each even cycle. From 10 to 20 at rate 4 the accumulator goes 40, 50, 60, 70, 80 and the
// output 12, 15, 17, 20. Even 255 * 255 = 65025 fits the 16-bit word.
Ending slew(Program& p, const ModuleRecord& rec) {
    const SlewState s(rec);
    if (!s.running()) {
        // Read after the restart, which may change what a module wired to itself reads.
        if (s.restart(rec, rec.input(SlewWord::rate))) {
            const unsigned start = rec.input(SlewWord::a) * rec.input(SlewWord::rate);
            rec.set_word(SlewWord::accumulator, uint16_t(start));
        }
    } else if ((p.state.cycle_counter & 1) == 0) {
        if (s.rate.get() == 0) {  // only a damaged record runs with no rate: end at the target
            rec.set_output(s.target.get());
            s.set_running(false);
            return Ending::show_output_if_changed;
        }
        const uint16_t acc = uint16_t(rec.word(SlewWord::accumulator) - s.start.get() + s.target.get());
        rec.set_word(SlewWord::accumulator, acc);
        rec.set_output(uint8_t(acc / s.rate.get()));
        if (rec.output() == s.target.get()) s.set_running(false);
    }
    return Ending::show_output_if_changed;
}

// Keeps the value in the accumulator's high byte and a fraction in the low byte, adding target
// minus start once every time calls. From 0 to 64 each step adds 64, so the output rises by 1
// every 4 steps and arrives after 256. A falling glide can end sooner, since the fraction is cut
// off.
Ending xslew(Program&, const ModuleRecord& rec) {
    const SlewState s(rec);
    if (!s.running()) {
        if (s.restart(rec, rec.input(XslewWord::time)))
            rec.set_word(XslewWord::accumulator, uint16_t(rec.input(XslewWord::a) << 8));
        return Ending::show_output_if_changed;
    }
    s.rate.set(uint8_t(s.rate.get() - 1));
    if (s.rate.get() != 0) return Ending::show_output_if_changed;
    // The time is read afresh at each step, so a change takes effect during the glide, whereas
    // slew keeps the rate it started with.
    const uint8_t time = rec.input(XslewWord::time);
    if (time == 0) {
        // Jumps to the present b input, which may differ from the target copied at the start.
        rec.set_output(rec.input(XslewWord::b));
        s.set_running(false);
        return Ending::show_output_if_changed;
    }
    s.rate.set(time);
    const uint16_t acc = uint16_t(rec.word(XslewWord::accumulator) - s.start.get() + s.target.get());
    rec.set_word(XslewWord::accumulator, acc);
    rec.set_output(uint8_t(acc >> 8));
    if (rec.output() == s.target.get()) s.set_running(false);
    return Ending::show_output_if_changed;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::variy, variy}, {Slot::variz, variz}, {Slot::envm_6d, envm_fast},
    {Slot::envm_6e, envm_slow}, {Slot::slew, slew}, {Slot::xslew, xslew},
};
// clang-format on

}  // namespace

HandlerFamily envelope_handlers() { return {kCalc, {}}; }

}  // namespace zun
