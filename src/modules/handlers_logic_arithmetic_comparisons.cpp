// truep, zerop, minusp, rangep, great, lessp, equal, nequal (0 or 1, shown with the header
// lamp) and compar (the number of the first matching compare value).

#include "modules/handlers_logic_arithmetic.h"

namespace zun {
namespace {

constexpr uint8_t truth(bool b) { return b ? 1 : 0; }

uint8_t truep(const ModuleRecord& r) { return truth(r.input(1) != 0); }
uint8_t zerop(const ModuleRecord& r) { return truth(r.input(1) == 0); }
uint8_t minusp(const ModuleRecord& r) { return truth(r.input(1) & 0x80); }
// Words: 1 value, 2 max, 3 min; min above max matches nothing.
uint8_t rangep(const ModuleRecord& r) { return truth(r.input(3) <= r.input(1) && r.input(1) <= r.input(2)); }
uint8_t great(const ModuleRecord& r) { return truth(r.input(1) > r.input(2)); }
uint8_t lessp(const ModuleRecord& r) { return truth(r.input(1) < r.input(2)); }
uint8_t equal(const ModuleRecord& r) { return truth(r.input(1) == r.input(2)); }
uint8_t nequal(const ModuleRecord& r) { return truth(r.input(1) != r.input(2)); }

constexpr uint16_t kComparFirstValue = 3;
constexpr uint8_t kComparValues = 7;

// Words: 1 value, 2 upper-case switch, 3-9 compare values 1-7 (taken as they are).
uint8_t compar(const ModuleRecord& r) {
    uint8_t x = r.input(1);
    if (r.input(2) != 0 && x >= 'a' && x <= 'z') x &= 0x5F;
    for (uint8_t k = 1; k <= kComparValues; ++k)
        if (r.input(uint16_t(kComparFirstValue + k - 1)) == x) return k;
    return 0;
}

constexpr Ending kLamp = Ending::show_output_lamp;

constexpr CalcBinding kCalc[] = {
    {Slot::truep, from_inputs<truep, kLamp>},  {Slot::zerop, from_inputs<zerop, kLamp>},
    {Slot::minusp, from_inputs<minusp, kLamp>},  {Slot::rangep, from_inputs<rangep, kLamp>},
    {Slot::great, from_inputs<great, kLamp>},   {Slot::lessp, from_inputs<lessp, kLamp>},
    {Slot::equal, from_inputs<equal, kLamp>},   {Slot::nequal, from_inputs<nequal, kLamp>},
    {Slot::compar, from_inputs<compar, Ending::show_output_if_changed>},
};

}  // namespace

std::span<const CalcBinding> comparison_bindings() { return kCalc; }

}  // namespace zun
