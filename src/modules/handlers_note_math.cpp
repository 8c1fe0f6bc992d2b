// The note-math modules: octaves and pitch classes of note values, folding into a range,
// interval tests, sorting and quantising to the nearest of eight values.

#include <array>
#include <utility>

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/note_math_words.h"
#include "shared/endings.h"

namespace zun {
namespace {

constexpr uint8_t kSemitones = 12;

// The sum is cut to a byte, so octave 21 with offset 4 gives 256 and comes out as 0.
Ending mul12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(Mul12Word::octave) * kSemitones + rec.input(Mul12Word::offset)));
    return Ending::show_output_if_changed;
}

Ending div12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(Div12Word::note) / kSemitones));
    return Ending::show_output_if_changed;
}

// The offset is added after the remainder, so the output can pass 11: note 61 with offset 60 gives
// 1 + 60 = 61.
Ending mod12(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.input(Mod12Word::note) % kSemitones + rec.input(Mod12Word::offset)));
    return Ending::show_output_if_changed;
}

Ending fold(Program&, const ModuleRecord& rec) {
    // The added 1 keeps the span between 12 and 192. It can't be 0, which would make the loop
    // below endless. With octaves 1 the span is 24, and note 61 folds to 13.
    const unsigned span = kSemitones * ((rec.input(FoldWord::octaves) & 0x0F) + 1u);
    unsigned x = rec.input(FoldWord::note);
    while (x >= span) x -= span;
    rec.set_output(uint8_t(x + rec.input(FoldWord::offset)));
    return Ending::show_output_if_changed;
}

// Six compare-and-exchange steps, ascending.
Ending sort(Program&, const ModuleRecord& rec) {
    using W = SortWord;
    std::array<uint8_t, 4> v = {rec.input(W::value_a), rec.input(W::value_b), rec.input(W::value_c),
                                rec.input(W::value_d)};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            if (v[i] > v[j]) std::swap(v[i], v[j]);
    rec.set_output(v[rec.input(W::index) & 3]);
    return Ending::show_output_if_changed;
}

// The spare low byte is the last value.
Ending deltat(Program&, const ModuleRecord& rec) {
    using W = DeltatWord;
    const uint8_t delta = rec.input(W::delta);
    // Leaving before the stored value is touched means the first pass after a hold compares with
    // the value from before it.
    if (is_held(rec, W::hold) || delta == 0) return Ending::pulse_output;
    const StateByte last = spare_low(rec);
    const uint8_t value = rec.input(W::value);
    const uint8_t n = rec.input(W::normalise) != 0 ? uint8_t(value % kSemitones) : value;
    const uint8_t d = uint8_t(last.get() - n);
    last.set(n);
    // The difference is a wrapped byte, so a step up shows as its negative: 60 to 67 gives F9h,
    // which matches delta 7 through the second test. Normalised values don't wrap at the octave:
    // 11 to 0 counts as 11, not 1.
    if (d == delta || d == uint8_t(0 - delta)) rec.set_output(1);
    return Ending::pulse_output;
}

// The earliest of equally close candidates wins; distances are circular on bytes.
Ending quant(Program&, const ModuleRecord& rec) {
    using W = QuantWord;
    uint8_t v = rec.input(W::value);
    const uint8_t span = rec.input(W::normalise);
    uint8_t base = 0;
    if (span != 0) {
        // With normalise 12, value 61 splits into base 60 and remainder 1. Only the remainder is
        // matched, and the base is added back to the winner.
        base = uint8_t(v - v % span);
        v = uint8_t(v % span);
    }
    uint8_t best = 0xFF;
    uint8_t out = rec.output();
    for (uint16_t k = W::candidate_a; k <= W::candidate_h; ++k) {
        const uint8_t candidate = rec.input(k);
        // The smaller of the two differences is the distance: 250 and 2 are 8 apart.
        for (const uint8_t d :
             std::initializer_list<uint8_t>{uint8_t(v - candidate), uint8_t(candidate - v)}) {
            if (d >= best) continue;
            best = d;
            out = candidate;
        }
    }
    rec.set_output(uint8_t(out + base));
    return Ending::show_output_if_changed;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::mul12, mul12}, {Slot::div12, div12}, {Slot::mod12, mod12}, {Slot::fold, fold},
    {Slot::sort, sort}, {Slot::deltat, deltat}, {Slot::quant, quant},
};
// clang-format on

}  // namespace

HandlerFamily note_math_handlers() { return {kCalc, {}}; }

}  // namespace zun
