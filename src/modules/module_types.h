#pragma once
// The module types in TypeDescriptor order, as their family tables define them: entry k of
// the descriptor table is type k (1-181); entry 0 and entries 182-189 are inert. The order,
// codes and slots are stored in work-space files and never change.

#include <cstdint>
#include <span>

namespace zun {

struct ModuleType {
    uint8_t code;  // type code and glyph
    const char* name;
    uint8_t calc_slot;
    uint8_t click_slot;  // 0 = no click handler
    uint8_t word_count;  // n
    uint8_t rows;        // template rows
    bool single;         // one module only
};

inline constexpr int kModuleTypeCount = 181;
inline constexpr int kDescriptorEntries = 190;
inline constexpr int kInertEntry = 0;

// Entries 1-181, element k - 1 for entry k.
std::span<const ModuleType> module_types();

// The module type of a descriptor entry, or nullptr for an inert entry.
const ModuleType* module_type(int entry);

// The descriptor entry of a type code: 1-181, or 0 for a code without a type.
int entry_of_code(uint8_t code);

}  // namespace zun
