// The counter modules: edges of a clock input counted up or down, with steps, masks, limits
// and a 16-bit loadable count.

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "shared/endings.h"

namespace zun {
namespace {

// Words of every counter but ncount: 1 clock, 2 hold; spare low byte: the edge.
constexpr uint16_t kClock = 1;
constexpr uint16_t kHold = 2;

bool counter_edge(const ModuleRecord& rec) { return strobe_edge(rec.input(kClock), spare_low(rec), 0x01); }

// Word 3: up/down.
Ending icount(Program&, const ModuleRecord& rec) {
    if (is_held(rec, kHold)) {
        rec.set_output(0);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    rec.set_output(uint8_t(rec.input(3) == 0 ? rec.output() + 1 : rec.output() - 1));
    return Ending::show_output;
}

// Word 3: step.
Ending jcount(Program&, const ModuleRecord& rec) {
    if (is_held(rec, kHold)) {
        rec.set_output(0);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    rec.set_output(uint8_t(rec.output() + rec.input(3)));
    return Ending::show_output;
}

// Word 3: mask; spare high byte: the count.
Ending ocount(Program&, const ModuleRecord& rec) {
    const StateByte count = spare_high(rec);
    if (is_held(rec, kHold))
        count.set(0);
    else if (counter_edge(rec))
        count.set(uint8_t(count.get() + 1));
    rec.set_output(uint8_t(rec.input(3) & count.get()));
    return Ending::show_output_if_changed;
}

// kcount, lcount and mcount: words 3 step, 4 up/down, then the limits; `aux` is the count.
enum class Limits { upper_only, wrap, jump };

struct Range {
    uint8_t lo;
    uint8_t hi;
    uint8_t held_up;    // the value while held and counting up
    uint8_t held_down;  // and counting down
};

Range counter_range(const ModuleRecord& rec, Limits limits) {
    if (limits == Limits::upper_only) return {0, rec.input(5), 0, rec.input(5)};
    const uint8_t max = rec.input(5);
    const uint8_t min = rec.input(6);
    return {max < min ? max : min, max < min ? min : max, min, max};
}

// Counting up the count runs one above the output (kcount, lcount); mcount jumps to three
// quarters of the range past the top.
uint8_t count_up(uint8_t c, uint8_t step, const Range& r, Limits limits, uint8_t& output) {
    const uint8_t top = uint8_t(r.hi + 1);
    uint8_t x = uint8_t(c + step);
    if (limits == Limits::jump) {
        const uint8_t span = uint8_t(top - r.lo);
        if (x > top) x = uint8_t(r.lo + (span >> 1) + (span >> 2));
        output = x;
    } else {
        if (x > top) x = uint8_t(x - top + r.lo);
        output = uint8_t(x - 1);
    }
    return x;
}

// Counting down the count equals the output; mcount jumps to a quarter of the range.
uint8_t count_down(uint8_t c, uint8_t step, const Range& r, Limits limits) {
    const uint8_t top = uint8_t(r.hi + 1);
    uint8_t x = uint8_t(c - step);
    if (c < step || x < r.lo) {
        const uint8_t span = uint8_t(top - r.lo);
        x = limits == Limits::jump ? uint8_t(r.lo + (span >> 2)) : uint8_t(x + top - r.lo);
    }
    return x;
}

Ending limited_count(const ModuleRecord& rec, Limits limits) {
    const Range range = counter_range(rec, limits);
    const bool down = rec.input(4) != 0;
    if (is_held(rec, kHold)) {
        const uint8_t v = down ? range.held_down : range.held_up;
        rec.set_aux(v);
        rec.set_output(v);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    const uint8_t step = rec.input(3);
    uint8_t output = 0;
    const uint8_t c = down ? count_down(rec.aux(), step, range, limits)
                           : count_up(rec.aux(), step, range, limits, output);
    rec.set_aux(c);
    rec.set_output(down ? c : output);
    return Ending::show_output;
}

Ending kcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::upper_only); }
Ending lcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::wrap); }
Ending mcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::jump); }

// Words: 1 clock, 2 hold, 3 address, 4 page, 5 load, 6 shift, 7 up/down; word 8 low byte:
// the edge; the spare word: the 16-bit count.
Ending ncount(Program&, const ModuleRecord& rec) {
    uint16_t count = rec.spare_word();
    if (rec.input(5) != 0) count = uint16_t(rec.input(4) << 8 | rec.input(3));
    if (!is_held(rec, kHold) && strobe_edge(rec.input(kClock), low_byte(rec, 8), 0x01))
        count = uint16_t(rec.input(7) == 0 ? count + 1 : count - 1);
    rec.set_spare_word(count);
    const uint8_t shift = rec.input(6);
    rec.set_output(shift >= 16 ? 0 : uint8_t((count >> shift) & 0xFF));
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::icount, icount}, {Slot::ocount, ocount}, {Slot::jcount, jcount}, {Slot::kcount, kcount},
    {Slot::lcount, lcount}, {Slot::mcount, mcount}, {Slot::ncount, ncount},
};

}  // namespace

HandlerFamily counter_handlers() { return {kCalc, {}}; }

}  // namespace zun
