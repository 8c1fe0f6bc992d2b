// plus, plusm, negate, value, maxf, minf, limit, modulo, scale, times, sumit and mixit. Sums
// wrap modulo 256; times and sumit keep their products in 16 bits before the low byte is taken.

#include <algorithm>

#include "modules/handlers_logic_arithmetic.h"

namespace zun {
namespace {

// A byte scaled by a fraction of 256: 40h a quarter, 80h a half, FFh 255/256.
constexpr unsigned scaled(unsigned v, uint8_t scale) { return (v * scale) >> 8; }

uint8_t plus(const ModuleRecord& r) { return uint8_t(r.input(1) + r.input(2) + r.input(3)); }
uint8_t plusm(const ModuleRecord& r) { return uint8_t(r.input(1) + r.input(2) - r.input(3)); }
uint8_t negate(const ModuleRecord& r) { return uint8_t(-r.input(1)); }
uint8_t value(const ModuleRecord& r) { return r.input(1); }
uint8_t maxf(const ModuleRecord& r) { return std::max(r.input(1), r.input(2)); }
uint8_t minf(const ModuleRecord& r) { return std::min(r.input(1), r.input(2)); }

// Words: 1 value, 2 upper, 3 lower; the lower limit is applied last, so it wins when the
// limits are given the wrong way round.
uint8_t limit(const ModuleRecord& r) {
    uint8_t x = std::min(r.input(1), r.input(2));
    if (x < r.input(3)) x = r.input(3);
    return x;
}

uint8_t modulo(const ModuleRecord& r) { return r.input(2) == 0 ? 0 : uint8_t(r.input(1) % r.input(2)); }

// Words: 1 value, 2 scale, 3 offset.
uint8_t scale(const ModuleRecord& r) { return uint8_t(scaled(r.input(1), r.input(2)) + r.input(3)); }

// Words: 1 and 2 factors, 3 divisor (0: no division).
uint8_t times(const ModuleRecord& r) {
    unsigned p = unsigned(r.input(1)) * r.input(2);
    if (r.input(3) != 0) p /= r.input(3);
    return uint8_t(p);
}

// Words: 1-5 values, 6 scale, 7 offset.
uint8_t sumit(const ModuleRecord& r) {
    unsigned s = 0;
    for (uint16_t k = 1; k <= 5; ++k) s += r.input(k);
    return uint8_t(r.input(7) + scaled(s, r.input(6)));
}

// Words: 1, 3, 5 values, each followed by its scale; 7 offset, which blanks the output from 80h.
uint8_t mixit(const ModuleRecord& r) {
    const uint8_t offset = r.input(7);
    if (offset & 0x80) return 0;
    unsigned m = 0;
    for (uint16_t k = 1; k <= 5; k += 2) m += scaled(r.input(k), r.input(uint16_t(k + 1)));
    return uint8_t(offset + m);
}

constexpr Ending kIfChanged = Ending::show_output_if_changed;

constexpr CalcBinding kCalc[] = {
    {Slot::plus, from_inputs<plus, kIfChanged>},   {Slot::plusm, from_inputs<plusm, kIfChanged>},
    {Slot::negate, from_inputs<negate, kIfChanged>},  {Slot::value, from_inputs<value, kIfChanged>},
    {Slot::maxf, from_inputs<maxf, kIfChanged>},    {Slot::minf, from_inputs<minf, kIfChanged>},
    {Slot::limit, from_inputs<limit, kIfChanged>}, {Slot::modulo, from_inputs<modulo, kIfChanged>},
    {Slot::scale, from_inputs<scale, kIfChanged>},  {Slot::times, from_inputs<times, kIfChanged>},
    {Slot::sumit, from_inputs<sumit, kIfChanged>},  {Slot::mixit, from_inputs<mixit, kIfChanged>},
};

}  // namespace

std::span<const CalcBinding> arithmetic_bindings() { return kCalc; }

}  // namespace zun
