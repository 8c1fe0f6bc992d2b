// plus, plusm, negate, value, maxf, minf, limit, modulo, scale, times, sumit and mixit. Sums
// wrap modulo 256; times and sumit keep their products in 16 bits before the low byte is taken.

#include <algorithm>

#include "modules/handlers_logic_arithmetic.h"
#include "modules/logic_arithmetic_words.h"

namespace zun {
namespace {

// A byte scaled by a fraction of 256: 40h a quarter, 80h a half, FFh 255/256.
constexpr unsigned scaled(unsigned v, uint8_t scale) { return (v * scale) >> 8; }

uint8_t plus(const ModuleRecord& r) {
    using W = PlusWord;
    return uint8_t(r.input(W::a) + r.input(W::b) + r.input(W::c));
}
uint8_t plusm(const ModuleRecord& r) {
    using W = PlusmWord;
    return uint8_t(r.input(W::a) + r.input(W::b) - r.input(W::subtracted));
}
uint8_t negate(const ModuleRecord& r) { return uint8_t(-r.input(NegateWord::value)); }
uint8_t value(const ModuleRecord& r) { return r.input(ValueWord::value); }
uint8_t maxf(const ModuleRecord& r) { return std::max(r.input(MaxfWord::a), r.input(MaxfWord::b)); }
uint8_t minf(const ModuleRecord& r) { return std::min(r.input(MinfWord::a), r.input(MinfWord::b)); }

// The lower limit is applied last, so it wins when the
// limits are given the wrong way round.
uint8_t limit(const ModuleRecord& r) {
    uint8_t x = std::min(r.input(LimitWord::value), r.input(LimitWord::upper));
    if (x < r.input(LimitWord::lower)) x = r.input(LimitWord::lower);
    return x;
}

uint8_t modulo(const ModuleRecord& r) {
    using W = ModuloWord;
    return r.input(W::divisor) == 0 ? uint8_t(0) : uint8_t(r.input(W::numerator) % r.input(W::divisor));
}

uint8_t scale(const ModuleRecord& r) {
    using W = ScaleWord;
    return uint8_t(scaled(r.input(W::value), r.input(W::scale)) + r.input(W::offset));
}

// A divisor of 0: no division.
uint8_t times(const ModuleRecord& r) {
    unsigned p = unsigned(r.input(TimesWord::factor1)) * r.input(TimesWord::factor2);
    if (r.input(TimesWord::divisor) != 0) p /= r.input(TimesWord::divisor);
    return uint8_t(p);
}

uint8_t sumit(const ModuleRecord& r) {
    unsigned s = 0;
    for (uint16_t k = SumitWord::value1; k <= SumitWord::value5; ++k) s += r.input(k);
    return uint8_t(r.input(SumitWord::offset) + scaled(s, r.input(SumitWord::scale)));
}

// An offset from 80h on blanks the output.
uint8_t mixit(const ModuleRecord& r) {
    const uint8_t offset = r.input(MixitWord::offset);
    if (offset & 0x80) return 0;
    unsigned m = 0;
    for (uint16_t k = MixitWord::value1; k <= MixitWord::value3; k += 2)
        m += scaled(r.input(k), r.input(uint16_t(k + 1)));
    return uint8_t(offset + m);
}

constexpr Ending kIfChanged = Ending::show_output_if_changed;

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::plus, from_inputs<plus, kIfChanged>},   {Slot::plusm, from_inputs<plusm, kIfChanged>},
    {Slot::negate, from_inputs<negate, kIfChanged>},  {Slot::value, from_inputs<value, kIfChanged>},
    {Slot::maxf, from_inputs<maxf, kIfChanged>},    {Slot::minf, from_inputs<minf, kIfChanged>},
    {Slot::limit, from_inputs<limit, kIfChanged>}, {Slot::modulo, from_inputs<modulo, kIfChanged>},
    {Slot::scale, from_inputs<scale, kIfChanged>},  {Slot::times, from_inputs<times, kIfChanged>},
    {Slot::sumit, from_inputs<sumit, kIfChanged>},  {Slot::mixit, from_inputs<mixit, kIfChanged>},
};
// clang-format on

}  // namespace

std::span<const CalcBinding> arithmetic_bindings() { return kCalc; }

}  // namespace zun
