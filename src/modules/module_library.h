#pragma once
// Writes the module library's tables into the emulated PC: the TypeTable, the 190
// TypeDescriptors, the ModuleTemplates, the ConstantCells and the HelpSegment.

#include <array>
#include <cstdint>

#include "modules/help_segment.h"
#include "modules/module_types.h"
#include "pc/memory.h"

namespace zun {

struct ModuleLibrary {
    HelpIndex help;
    std::array<uint16_t, kModuleTypeCount + 1> template_offset{};  // by entry; 0 = the inert one
    uint32_t templates_end = 0;                                    // first byte after the templates
};

// Fills the data segment `ds` and the help segment. Templates that would not fit below the
// end of the data segment, or a type without a box, are faults of the tables and throw.
ModuleLibrary install_module_library(pc::Segment ds, pc::Segment help);

// Every InstanceList and FreeInstanceMask as in a new work space: all empty, except the
// FFFFh in entry 15 of the single-instance types.
void reset_instance_lists(pc::Segment ds);

}  // namespace zun
