// The logic modules that keep state between passes: change detection, peak and valley
// holds, sample and hold, a flip-flop, a trigger synchroniser, an averaging filter and an
// interference pattern generator.

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/stateful_logic_words.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

bool hold_byte_set(const ModuleRecord& rec) { return WorkspaceGlobals(rec.segment()).hold() != 0; }

// Spare low byte: edge flags (bit k strobe k, bit 4 clock); spare high byte: the pattern.
Ending ratio(Program&, const ModuleRecord& rec) {
    const StateByte edges = spare_low(rec);
    const StateByte pattern = spare_high(rec);
    for (uint16_t k = 0; k < 4; ++k)
        if (strobe_edge(rec.input(uint16_t(RatioWord::strobe0 + k)), edges, uint8_t(1u << k)))
            pattern.set(uint8_t(pattern.get() ^ 1u << k));
    if (strobe_edge(rec.input(RatioWord::clock), edges, 0x10)) rec.set_output(pattern.get());
    return Ending::show_output_if_changed;
}

// Spare low byte: edge flags (bit 0 trigger, bit 1 sync); spare high byte: armed.
Ending union_(Program&, const ModuleRecord& rec) {
    const StateByte edges = spare_low(rec);
    const StateByte armed = spare_high(rec);
    if (hold_byte_set(rec)) {
        edges.set(uint8_t(edges.get() & ~0x03));
        armed.set(0);
        rec.set_output(0);
        return Ending::pulse_output;
    }
    if (strobe_edge(rec.input(UnionWord::trigger), edges, 0x01)) armed.set(1);
    if (strobe_edge(rec.input(UnionWord::sync), edges, 0x02)) {
        rec.set_output(armed.get());
        armed.set(0);
    }
    return Ending::pulse_output;
}

// The edge flags of set and reset are bit 0 of the spare word's low and high byte.
Ending fflop(Program&, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(FflopWord::set), spare_low(rec), 0x01)) rec.set_output(1);
    if (strobe_edge(rec.input(FflopWord::reset), spare_high(rec), 0x01)) rec.set_output(0);
    return Ending::show_output_lamp;
}

StateByte ring_byte(const ModuleRecord& rec, uint16_t first_word, unsigned i) {
    return {rec, uint16_t(first_word + i / 2), (i & 1) != 0};
}

Ending filter(Program&, const ModuleRecord& rec) {
    using W = FilterWord;
    if (!strobe_edge(rec.input(W::clock), high_byte(rec, W::state), 0x01)) return Ending::next_module;
    const unsigned c = rec.input(W::cutoff) & 3u;
    const unsigned n = 2u << c;
    const StateByte position = low_byte(rec, W::state);
    position.set(uint8_t((position.get() + 1) & (n - 1)));
    ring_byte(rec, W::ring, position.get()).set(rec.input(W::value));
    unsigned sum = 0;
    for (unsigned i = 0; i < n; ++i) sum += ring_byte(rec, W::ring, i).get();
    rec.set_output(uint8_t((sum >> (c + 1)) + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

// One changed input reaches the output per pass, the earliest first.
Ending lastv(Program&, const ModuleRecord& rec) {
    using W = LastvWord;
    for (uint16_t i = 0; i < W::input_h - W::input_a + 1; ++i) {
        const uint8_t v = rec.input(uint16_t(W::input_a + i));
        const StateByte seen = ring_byte(rec, W::seen, i);
        if (v == seen.get()) continue;
        seen.set(v);
        rec.set_output(v);
        return Ending::show_output_if_changed;
    }
    return Ending::next_module;
}

// Reset or the hold byte copies the value.
Ending peak(const ModuleRecord& rec, bool highest) {
    const uint8_t v = rec.input(PeakWord::value);
    const bool beyond = highest ? v > rec.output() : v < rec.output();
    if (rec.input(PeakWord::reset) != 0 || hold_byte_set(rec) || beyond) rec.set_output(v);
    return Ending::show_output_if_changed;
}

Ending higher(Program&, const ModuleRecord& rec) { return peak(rec, true); }
Ending lower(Program&, const ModuleRecord& rec) { return peak(rec, false); }

// Spare low byte bit 0: the strobe's edge.
Ending sampl(Program&, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(SamplWord::strobe), spare_low(rec), 0x01)) return Ending::next_module;
    rec.set_output(rec.input(SamplWord::value));
    return Ending::show_output_if_changed;
}

// The strobe's edge flag stays as it is while the gate is open.
Ending sandh(Program&, const ModuleRecord& rec) {
    using W = SandhWord;
    if (rec.input(W::follow) == 0 && !strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01))
        return Ending::next_module;
    rec.set_output(uint8_t(rec.input(W::value) + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

// change, delta and slope: the spare low byte is the last value.
Ending change(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(ValueChangeWord::value);
    rec.set_output(v != last.get() ? 1 : 0);
    last.set(v);
    return Ending::show_output_lamp;
}

Ending delta(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(ValueChangeWord::value);
    if (v == last.get()) return Ending::next_module;
    rec.set_output(uint8_t(v > last.get() ? v - last.get() : last.get() - v));
    last.set(v);
    return Ending::show_output_if_changed;
}

Ending slope(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(ValueChangeWord::value);
    if (v != last.get()) {
        rec.set_output(v > last.get() ? 1 : 0);
        last.set(v);
    }
    return Ending::show_output_lamp;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::ratio, ratio}, {Slot::union_, union_}, {Slot::fflop, fflop}, {Slot::filter, filter},
    {Slot::change, change}, {Slot::delta, delta},
    {Slot::slope, slope}, {Slot::lastv, lastv}, {Slot::higher, higher}, {Slot::lower, lower},
    {Slot::sampl, sampl}, {Slot::sandh, sandh},
};
// clang-format on

}  // namespace

HandlerFamily stateful_logic_handlers() { return {kCalc, {}}; }

}  // namespace zun
