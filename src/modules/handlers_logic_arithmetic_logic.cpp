// The switches bitsp, bitsq and plusn, and the bit operations andl, orl, notl, mask, maskl,
// maskr, lshift, rshift and twopwr.

#include <bit>

#include "modules/handlers_logic_arithmetic.h"
#include "modules/logic_arithmetic_words.h"

namespace zun {
namespace {

uint8_t bitsp(const ModuleRecord& r) {
    using W = BitspWord;
    return r.input(W::select) != 0 ? r.input(W::value) : 0;
}
// The switches must share a bit, not just both be non-zero.
uint8_t bitsq(const ModuleRecord& r) {
    using W = BitsqWord;
    return (r.input(W::and1) & r.input(W::and2)) != 0 ? r.input(W::value) : 0;
}
uint8_t plusn(const ModuleRecord& r) {
    using W = PlusnWord;
    return r.input(W::select) != 0 ? uint8_t(r.input(W::value) | 0x80) : r.input(W::value);
}

// andl, mask, maskl and maskr AND their first two inputs.
template <class W>
uint8_t both(const ModuleRecord& r) {
    return uint8_t(r.input(W::and1) & r.input(W::and2));
}

uint8_t andl(const ModuleRecord& r) {
    using W = AndlWord;
    return uint8_t(both<W>(r) ^ r.input(W::xor_value));
}
uint8_t orl(const ModuleRecord& r) {
    using W = OrlWord;
    return uint8_t(r.input(W::a) | r.input(W::b) | r.input(W::c));
}
uint8_t notl(const ModuleRecord& r) {
    using W = NotlWord;
    return uint8_t(~r.input(W::inverted) & r.input(W::mask));
}
uint8_t mask(const ModuleRecord& r) {
    using W = MaskWord;
    return uint8_t(both<W>(r) + r.input(W::offset));
}
uint8_t maskl(const ModuleRecord& r) {
    using W = MasklWord;
    return std::rotl(both<W>(r), r.input(W::rotate) & 7);
}
uint8_t maskr(const ModuleRecord& r) {
    using W = MaskrWord;
    return std::rotr(both<W>(r), r.input(W::rotate) & 7);
}

// Only the low three bits of the shift count.
uint8_t lshift(const ModuleRecord& r) {
    using W = LshiftWord;
    return uint8_t((r.input(W::value) << (r.input(W::shift) & 7)) & r.input(W::mask));
}
uint8_t rshift(const ModuleRecord& r) {
    using W = RshiftWord;
    return uint8_t((r.input(W::value) >> (r.input(W::shift) & 7)) & r.input(W::mask));
}
uint8_t twopwr(const ModuleRecord& r) { return uint8_t(1 << (r.input(TwopwrWord::value) & 7)); }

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
