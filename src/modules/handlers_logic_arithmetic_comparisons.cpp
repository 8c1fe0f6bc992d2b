// truep, zerop, minusp, rangep, great, lessp, equal, nequal (0 or 1, shown with the header
// lamp) and compar (the number of the first matching compare value).

#include "modules/handlers_logic_arithmetic.h"
#include "modules/logic_arithmetic_words.h"

namespace zun {
namespace {

constexpr uint8_t truth(bool b) { return b ? 1 : 0; }

uint8_t truep(const ModuleRecord& r) { return truth(r.input(TruepWord::value) != 0); }
uint8_t zerop(const ModuleRecord& r) { return truth(r.input(ZeropWord::value) == 0); }
uint8_t minusp(const ModuleRecord& r) { return truth(r.input(MinuspWord::value) & 0x80); }
// A min above the max matches nothing.
uint8_t rangep(const ModuleRecord& r) {
    using W = RangepWord;
    return truth(r.input(W::min) <= r.input(W::value) && r.input(W::value) <= r.input(W::max));
}
uint8_t great(const ModuleRecord& r) {
    using W = GreatWord;
    return truth(r.input(W::a) > r.input(W::b));
}
uint8_t lessp(const ModuleRecord& r) {
    using W = LesspWord;
    return truth(r.input(W::a) < r.input(W::b));
}
uint8_t equal(const ModuleRecord& r) {
    using W = EqualWord;
    return truth(r.input(W::a) == r.input(W::b));
}
uint8_t nequal(const ModuleRecord& r) {
    using W = NequalWord;
    return truth(r.input(W::a) != r.input(W::b));
}

constexpr uint8_t kComparValues = 7;

// The compare values are taken as they are.
uint8_t compar(const ModuleRecord& r) {
    uint8_t x = r.input(ComparWord::value);
    if (r.input(ComparWord::upper_case) != 0 && x >= 'a' && x <= 'z') x &= 0x5F;
    for (uint8_t k = 1; k <= kComparValues; ++k)
        if (r.input(uint16_t(ComparWord::compare1 + k - 1)) == x) return k;
    return 0;
}

constexpr Ending kLamp = Ending::show_output_lamp;

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::truep, from_inputs<truep, kLamp>},  {Slot::zerop, from_inputs<zerop, kLamp>},
    {Slot::minusp, from_inputs<minusp, kLamp>},  {Slot::rangep, from_inputs<rangep, kLamp>},
    {Slot::great, from_inputs<great, kLamp>},   {Slot::lessp, from_inputs<lessp, kLamp>},
    {Slot::equal, from_inputs<equal, kLamp>},   {Slot::nequal, from_inputs<nequal, kLamp>},
    {Slot::compar, from_inputs<compar, Ending::show_output_if_changed>},
};
// clang-format on

}  // namespace

std::span<const CalcBinding> comparison_bindings() { return kCalc; }

}  // namespace zun
