// The note-math modules: octaves and pitch classes of note values, folding into a range,
// interval tests, sorting and quantising to the nearest of eight values.

#include <array>
#include <utility>

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "shared/endings.h"

namespace zun {
namespace {

constexpr uint8_t kSemitones = 12;

// Words: 1 octave, 2 offset.
Ending mul12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(1) * kSemitones + rec.input(2)));
    return Ending::show_output_if_changed;
}

// Word 1: note.
Ending div12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(1) / kSemitones));
    return Ending::show_output_if_changed;
}

// Words: 1 note, 2 offset.
Ending mod12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(1) % kSemitones + rec.input(2)));
    return Ending::show_output_if_changed;
}

// Words: 1 note, 2 octaves in the range (low nibble), 3 offset.
Ending fold(Program&, const ModuleRecord& rec) {
    const unsigned span = kSemitones * ((rec.input(2) & 0x0F) + 1u);
    unsigned x = rec.input(1);
    while (x >= span) x -= span;
    rec.set_output(uint8_t(x + rec.input(3)));
    return Ending::show_output_if_changed;
}

// Words: 1 index, 2-5 values. Six compare-and-exchange steps, ascending.
Ending sort(Program&, const ModuleRecord& rec) {
    std::array<uint8_t, 4> v = {rec.input(2), rec.input(3), rec.input(4), rec.input(5)};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            if (v[i] > v[j]) std::swap(v[i], v[j]);
    rec.set_output(v[rec.input(1) & 3]);
    return Ending::show_output_if_changed;
}

// Words: 1 hold, 2 delta, 3 octave normalise, 4 value; spare low byte: the last value.
Ending deltat(Program&, const ModuleRecord& rec) {
    const uint8_t delta = rec.input(2);
    if (is_held(rec, 1) || delta == 0) return Ending::pulse_output;
    const StateByte last = spare_low(rec);
    const uint8_t n = rec.input(3) != 0 ? uint8_t(rec.input(4) % kSemitones) : rec.input(4);
    const uint8_t d = uint8_t(last.get() - n);
    last.set(n);
    if (d == delta || d == uint8_t(0 - delta)) rec.set_output(1);
    return Ending::pulse_output;
}

// Words: 1 value, 2 normalise, 3-10 candidates. The earliest of equally close candidates
// wins; distances are circular on bytes.
Ending quant(Program&, const ModuleRecord& rec) {
    uint8_t v = rec.input(1);
    const uint8_t span = rec.input(2);
    uint8_t base = 0;
    if (span != 0) {
        base = uint8_t(v - v % span);
        v = uint8_t(v % span);
    }
    uint8_t best = 0xFF;
    uint8_t out = rec.output();
    for (uint16_t k = 3; k <= 10; ++k) {
        const uint8_t candidate = rec.input(k);
        for (const uint8_t d : {uint8_t(v - candidate), uint8_t(candidate - v)}) {
            if (d >= best) continue;
            best = d;
            out = candidate;
        }
    }
    rec.set_output(uint8_t(out + base));
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::mul12, mul12}, {Slot::div12, div12}, {Slot::mod12, mod12}, {Slot::fold, fold},
    {Slot::sort, sort}, {Slot::deltat, deltat}, {Slot::quant, quant},
};

}  // namespace

HandlerFamily note_math_handlers() { return {kCalc, {}}; }

}  // namespace zun
