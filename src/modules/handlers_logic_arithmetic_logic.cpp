// The switches bitsp, bitsq and plusn, and the bit operations andl, orl, notl, mask, maskl,
// maskr, lshift, rshift and twopwr.

#include <bit>

#include "modules/handlers_logic_arithmetic.h"

namespace zun {
namespace {

// Words: 1 switch, 2 value.
uint8_t bitsp(const ModuleRecord& r) { return r.input(1) != 0 ? r.input(2) : 0; }
// Words: 1 and 2 switches, 3 value; the switches must share a bit, not just both be non-zero.
uint8_t bitsq(const ModuleRecord& r) { return (r.input(1) & r.input(2)) != 0 ? r.input(3) : 0; }
// Words: 1 value, 2 switch.
uint8_t plusn(const ModuleRecord& r) { return r.input(2) != 0 ? uint8_t(r.input(1) | 0x80) : r.input(1); }

uint8_t both(const ModuleRecord& r) { return uint8_t(r.input(1) & r.input(2)); }

uint8_t andl(const ModuleRecord& r) { return uint8_t(both(r) ^ r.input(3)); }
uint8_t orl(const ModuleRecord& r) { return uint8_t(r.input(1) | r.input(2) | r.input(3)); }
uint8_t notl(const ModuleRecord& r) { return uint8_t(~r.input(1) & r.input(2)); }
uint8_t mask(const ModuleRecord& r) { return uint8_t(both(r) + r.input(3)); }
uint8_t maskl(const ModuleRecord& r) { return std::rotl(both(r), r.input(3) & 7); }
uint8_t maskr(const ModuleRecord& r) { return std::rotr(both(r), r.input(3) & 7); }

// Words: 1 value, 2 shift (only its low three bits count), 3 mask.
uint8_t lshift(const ModuleRecord& r) { return uint8_t((r.input(1) << (r.input(2) & 7)) & r.input(3)); }
uint8_t rshift(const ModuleRecord& r) { return uint8_t((r.input(1) >> (r.input(2) & 7)) & r.input(3)); }
uint8_t twopwr(const ModuleRecord& r) { return uint8_t(1 << (r.input(1) & 7)); }

constexpr Ending kIfChanged = Ending::show_output_if_changed;

constexpr CalcBinding kCalc[] = {
    {Slot::bitsp, from_inputs<bitsp, Ending::show_output_lamp>},
    {Slot::bitsq, from_inputs<bitsq, Ending::show_output_lamp>},
    {Slot::plusn, from_inputs<plusn, Ending::show_output_lamp7>},
    {Slot::andl, from_inputs<andl, kIfChanged>},
    {Slot::orl, from_inputs<orl, kIfChanged>},
    {Slot::notl, from_inputs<notl, kIfChanged>},
    {Slot::mask, from_inputs<mask, kIfChanged>},
    {Slot::maskl, from_inputs<maskl, kIfChanged>},
    {Slot::maskr, from_inputs<maskr, kIfChanged>},
    {Slot::lshift, from_inputs<lshift, kIfChanged>},
    {Slot::rshift, from_inputs<rshift, kIfChanged>},
    {Slot::twopwr, from_inputs<twopwr, kIfChanged>},
};

}  // namespace

std::span<const CalcBinding> logic_bindings() { return kCalc; }

}  // namespace zun
