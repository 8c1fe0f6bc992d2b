// The logic modules that keep state between passes: change detection, peak and valley
// holds, sample and hold, a flip-flop, a trigger synchroniser, an averaging filter and an
// interference pattern generator.

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

bool hold_byte_set(const ModuleRecord& rec) { return WorkspaceGlobals(rec.segment()).hold() != 0; }

// Word 1 clock, words 2-5 strobes of bits 0-3; spare low byte: edge flags (bit k strobe
// k + 1, bit 4 clock); spare high byte: the pattern.
Ending ratio(Program&, const ModuleRecord& rec) {
    const StateByte edges = spare_low(rec);
    const StateByte pattern = spare_high(rec);
    for (uint16_t k = 0; k < 4; ++k)
        if (strobe_edge(rec.input(uint16_t(k + 2)), edges, uint8_t(1u << k)))
            pattern.set(uint8_t(pattern.get() ^ 1u << k));
    if (strobe_edge(rec.input(1), edges, 0x10)) rec.set_output(pattern.get());
    return Ending::show_output_if_changed;
}

// Words: 1 trigger, 2 sync; spare low byte: edge flags (bit 0 trigger, bit 1 sync); spare
// high byte: armed.
Ending union_(Program&, const ModuleRecord& rec) {
    const StateByte edges = spare_low(rec);
    const StateByte armed = spare_high(rec);
    if (hold_byte_set(rec)) {
        edges.set(uint8_t(edges.get() & ~0x03));
        armed.set(0);
        rec.set_output(0);
        return Ending::pulse_output;
    }
    if (strobe_edge(rec.input(1), edges, 0x01)) armed.set(1);
    if (strobe_edge(rec.input(2), edges, 0x02)) {
        rec.set_output(armed.get());
        armed.set(0);
    }
    return Ending::pulse_output;
}

// Words: 1 set, 2 reset; their edge flags in bit 0 of the spare word's low and high byte.
Ending fflop(Program&, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) rec.set_output(1);
    if (strobe_edge(rec.input(2), spare_high(rec), 0x01)) rec.set_output(0);
    return Ending::show_output_lamp;
}

// Words: 1 clock, 2 value, 3 cutoff, 4 offset; word 5: ring position (low byte) and clock
// edge flag (high byte bit 0); words 6-12 and the spare word: the ring of 16 bytes.
constexpr uint16_t kFilterState = 5;
constexpr uint16_t kFilterRing = 6;

StateByte ring_byte(const ModuleRecord& rec, uint16_t first_word, unsigned i) {
    return {rec, uint16_t(first_word + i / 2), (i & 1) != 0};
}

Ending filter(Program&, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(1), high_byte(rec, kFilterState), 0x01)) return Ending::next_module;
    const unsigned c = rec.input(3) & 3u;
    const unsigned n = 2u << c;
    const StateByte position = low_byte(rec, kFilterState);
    position.set(uint8_t((position.get() + 1) & (n - 1)));
    ring_byte(rec, kFilterRing, position.get()).set(rec.input(2));
    unsigned sum = 0;
    for (unsigned i = 0; i < n; ++i) sum += ring_byte(rec, kFilterRing, i).get();
    rec.set_output(uint8_t((sum >> (c + 1)) + rec.input(4)));
    return Ending::show_output_if_changed;
}

// Words 1-8: inputs a-h; words 9-11 and the spare word: their last values. One changed
// input reaches the output per pass, the earliest first.
constexpr uint16_t kLastvInputs = 8;
constexpr uint16_t kLastvSeen = 9;

Ending lastv(Program&, const ModuleRecord& rec) {
    for (uint16_t i = 0; i < kLastvInputs; ++i) {
        const uint8_t v = rec.input(uint16_t(i + 1));
        const StateByte seen = ring_byte(rec, kLastvSeen, i);
        if (v == seen.get()) continue;
        seen.set(v);
        rec.set_output(v);
        return Ending::show_output_if_changed;
    }
    return Ending::next_module;
}

// Words: 1 reset, 2 value. Reset or the hold byte copies the value.
Ending peak(const ModuleRecord& rec, bool highest) {
    const uint8_t v = rec.input(2);
    if (rec.input(1) != 0 || hold_byte_set(rec) || (highest ? v > rec.output() : v < rec.output()))
        rec.set_output(v);
    return Ending::show_output_if_changed;
}

Ending higher(Program&, const ModuleRecord& rec) { return peak(rec, true); }
Ending lower(Program&, const ModuleRecord& rec) { return peak(rec, false); }

// Words: 1 strobe, 2 value; spare low byte bit 0: the strobe's edge.
Ending sampl(Program&, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(1), spare_low(rec), 0x01)) return Ending::next_module;
    rec.set_output(rec.input(2));
    return Ending::show_output_if_changed;
}

// Words: 1 follow gate, 2 strobe, 3 value, 4 offset. The strobe's edge flag stays as it is
// while the gate is open.
Ending sandh(Program&, const ModuleRecord& rec) {
    if (rec.input(1) == 0 && !strobe_edge(rec.input(2), spare_low(rec), 0x01)) return Ending::next_module;
    rec.set_output(uint8_t(rec.input(3) + rec.input(4)));
    return Ending::show_output_if_changed;
}

// change, delta and slope: word 1 the value; spare low byte the last value.
Ending change(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(1);
    rec.set_output(v != last.get() ? 1 : 0);
    last.set(v);
    return Ending::show_output_lamp;
}

Ending delta(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(1);
    if (v == last.get()) return Ending::next_module;
    rec.set_output(uint8_t(v > last.get() ? v - last.get() : last.get() - v));
    last.set(v);
    return Ending::show_output_if_changed;
}

Ending slope(Program&, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    const uint8_t v = rec.input(1);
    if (v != last.get()) {
        rec.set_output(v > last.get() ? 1 : 0);
        last.set(v);
    }
    return Ending::show_output_lamp;
}

constexpr CalcBinding kCalc[] = {
    {Slot::ratio, ratio}, {Slot::union_, union_}, {Slot::fflop, fflop}, {Slot::filter, filter},
    {Slot::change, change}, {Slot::delta, delta},
    {Slot::slope, slope}, {Slot::lastv, lastv}, {Slot::higher, higher}, {Slot::lower, lower},
    {Slot::sampl, sampl}, {Slot::sandh, sandh},
};

}  // namespace

HandlerFamily stateful_logic_handlers() { return {kCalc, {}}; }

}  // namespace zun
