#pragma once
// The stateless logic and arithmetic modules: each output is a byte function of the current
// inputs, recomputed on every pass. One table per kind; logic_arithmetic_handlers() joins them.

#include <cstdint>
#include <span>

#include "modules/module_families.h"
#include "shared/endings.h"

namespace zun {

// A module's new output from its inputs alone.
using ByteRule = uint8_t (*)(const ModuleRecord&);

// The calculation handler of a rule: no first run, no state, no hold, one fixed ending.
template <ByteRule rule, Ending ending>
Ending from_inputs(Program&, const ModuleRecord& rec) {
    rec.set_output(rule(rec));
    return ending;
}

// Tests that output 0 or 1, and compar.
std::span<const CalcBinding> comparison_bindings();
// Switches and bit operations.
std::span<const CalcBinding> logic_bindings();
// Sums, products, scaling, limits and copies.
std::span<const CalcBinding> arithmetic_bindings();

}  // namespace zun
