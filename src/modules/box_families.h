#pragma once
// All box families together, and the box of a type code.

#include <cstdint>
#include <span>

#include "modules/module_boxes.h"

namespace zun {

struct BoxFamily {
    const char* name;
    std::span<const ModuleBox> (*boxes)();
};

std::span<const BoxFamily> box_families();

// The box of the module type with this code, or nullptr when no family lists it.
const ModuleBox* find_box(uint8_t code);
// The same for a code that must have a box; a missing one is a fault of the tables and
// throws std::logic_error.
const ModuleBox& box_of(uint8_t code);

}  // namespace zun
