#pragma once
// ApPage n: column n of the autoprogrammer tables, the 256 bytes of ApValues (rows 0-255)
// followed by the 256 bytes of ApSettings; and the 512-byte transfers between pages and
// the work area (undo ring, index snapshot, scratch page).

#include <cstdint>

#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

struct Program;

inline constexpr uint16_t kApPageSize = 512;
inline constexpr uint8_t kUndoEntries = 8;

// Offsets in the work area.
inline constexpr uint16_t kIndexSnapshot = 0x1000;
inline constexpr uint16_t kScratchPage = 0x1200;
inline constexpr uint16_t undo_entry(uint8_t k) { return uint16_t(kApPageSize * (k % kUndoEntries)); }
static_assert(kScratchPage + kApPageSize == kApWorkAreaSize);

// Byte i (0-511) of ApPage n.
uint8_t ap_page_byte(const Program& p, uint8_t n, uint16_t i);
void set_ap_page_byte(Program& p, uint8_t n, uint16_t i, uint8_t v);

// The work area, addressed from its start.
pc::Segment ap_work_area(Program& p);

void ap_page_to_buffer(Program& p, uint8_t n, uint16_t area_offset);
void buffer_to_ap_page(Program& p, uint16_t area_offset, uint8_t n);
void copy_ap_page(Program& p, uint8_t from, uint8_t to);
bool compare_buffers(Program& p, uint16_t a, uint16_t b);

}  // namespace zun
