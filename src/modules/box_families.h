#pragma once
// All box families together, and the box of a type code.

#include <cstdint>
#include <span>

#include "modules/module_boxes.h"

namespace zun {

struct BoxFamily {
    const char* name;
    std::span<const ModuleBox> (*boxes)();
    bool present;  // false while the family's table file is not in the tree
};

std::span<const BoxFamily> box_families();

// The box of the module type with this code, or nullptr when no family lists it.
const ModuleBox* find_box(uint8_t code);

}  // namespace zun
