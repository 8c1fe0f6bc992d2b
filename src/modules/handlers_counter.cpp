// The counter modules: edges of a clock input counted up or down, with steps, masks, limits
// and a 16-bit loadable count.

#include "modules/box_cells.h"
#include "modules/counter_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "shared/endings.h"

namespace zun {
namespace {

// Every counter but ncount keeps its clock edge in the spare low byte.
bool counter_edge(const ModuleRecord& rec) {
    return strobe_edge(rec.input(IcountWord::clock), spare_low(rec), 0x01);
}

Ending icount(Program&, const ModuleRecord& rec) {
    if (is_held(rec, IcountWord::hold)) {
        rec.set_output(0);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    const bool up = rec.input(IcountWord::up_down) == 0;
    rec.set_output(uint8_t(up ? rec.output() + 1 : rec.output() - 1));
    return Ending::show_output;
}

Ending jcount(Program&, const ModuleRecord& rec) {
    if (is_held(rec, JcountWord::hold)) {
        rec.set_output(0);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    rec.set_output(uint8_t(rec.output() + rec.input(JcountWord::step)));
    return Ending::show_output;
}

// The spare high byte is the count.
Ending ocount(Program&, const ModuleRecord& rec) {
    const StateByte count = spare_high(rec);
    if (is_held(rec, OcountWord::hold))
        count.set(0);
    else if (counter_edge(rec))
        count.set(uint8_t(count.get() + 1));
    rec.set_output(uint8_t(rec.input(OcountWord::mask) & count.get()));
    return Ending::show_output_if_changed;
}

// kcount, lcount and mcount share their first four words; `aux` is the count.
static_assert(int(KcountWord::step) == int(LcountWord::step) &&
              int(KcountWord::up_down) == int(LcountWord::up_down));
enum class Limits { upper_only, wrap, jump };

struct Range {
    uint8_t lo;
    uint8_t hi;
    uint8_t held_up;    // the value while held and counting up
    uint8_t held_down;  // and counting down
};

Range counter_range(const ModuleRecord& rec, Limits limits) {
    if (limits == Limits::upper_only) {
        const uint8_t limit = rec.input(KcountWord::limit);
        return {0, limit, 0, limit};
    }
    const uint8_t max = rec.input(LcountWord::max);
    const uint8_t min = rec.input(LcountWord::min);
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
    const bool down = rec.input(KcountWord::up_down) != 0;
    if (is_held(rec, KcountWord::hold)) {
        const uint8_t v = down ? range.held_down : range.held_up;
        rec.set_aux(v);
        rec.set_output(v);
        return Ending::show_output;
    }
    if (!counter_edge(rec)) return Ending::next_module;
    const uint8_t step = rec.input(KcountWord::step);
    uint8_t output = 0;
    const uint8_t c =
        down ? count_down(rec.aux(), step, range, limits) : count_up(rec.aux(), step, range, limits, output);
    rec.set_aux(c);
    rec.set_output(down ? c : output);
    return Ending::show_output;
}

Ending kcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::upper_only); }
Ending lcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::wrap); }
Ending mcount(Program&, const ModuleRecord& rec) { return limited_count(rec, Limits::jump); }

// The clock edge is in the low byte of the edge word, the 16-bit count in the spare word.
Ending ncount(Program&, const ModuleRecord& rec) {
    using W = NcountWord;
    uint16_t count = rec.spare_word();
    if (rec.input(W::load) != 0) count = uint16_t(rec.input(W::page) << 8 | rec.input(W::address));
    if (!is_held(rec, W::hold) && strobe_edge(rec.input(W::clock), low_byte(rec, W::edge), 0x01))
        count = uint16_t(rec.input(W::up_down) == 0 ? count + 1 : count - 1);
    rec.set_spare_word(count);
    const uint8_t shift = rec.input(W::shift);
    rec.set_output(shift >= 16 ? uint8_t(0) : uint8_t((count >> shift) & 0xFF));
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::icount, icount}, {Slot::ocount, ocount}, {Slot::jcount, jcount}, {Slot::kcount, kcount},
    {Slot::lcount, lcount}, {Slot::mcount, mcount}, {Slot::ncount, ncount},
};

}  // namespace

HandlerFamily counter_handlers() { return {kCalc, {}}; }

}  // namespace zun
