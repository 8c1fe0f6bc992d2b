#pragma once
// The type-state block: for each of the 190 descriptor entries in table order, 19 words:
// the template's palette position and count cell, the 16 instance-list words and the
// free-instance mask.

#include <cstdint>
#include <span>
#include <vector>

#include "pc/memory.h"

namespace zun {

inline constexpr uint16_t kTypeStateWords = 19;
inline constexpr uint16_t kTypeStateSize = 190 * kTypeStateWords * 2;  // 7220 bytes

// Offsets in a ModuleTemplate.
inline constexpr uint16_t kTemplatePalettePosition = 2;
inline constexpr uint16_t kTemplateCountCell = 8;  // row 0, column 2

std::vector<uint8_t> pack_type_state(pc::Segment ds);
// Entries that share a template are restored in entry order, so the last one's words stay.
void unpack_type_state(pc::Segment ds, std::span<const uint8_t> block);

}  // namespace zun
