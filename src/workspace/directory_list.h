#pragma once
// The file list of page 0: the work-space files of the current directory in 32 slots of
// rows 18-21, with the free disk space in the slot after the last name.

#include <cstdint>

namespace zun {

struct Program;

inline constexpr int kListSlots = 32;
inline constexpr int kListedNamesMax = 31;
inline constexpr int kListFirstRow = 18;
inline constexpr int kListFirstColumn = 6;
inline constexpr int kSlotWidth = 9;
inline constexpr uint8_t kListAttr = 0x06;

// The page-0 cell of slot s's first character.
uint16_t slot_cell(int slot);

// Whole 64 KB units of free space, from the DOS figures in 64 bits.
uint64_t free_units_of(uint64_t free_bytes);

// Asks DOS for the free space and sets free_units (at most 255); the whole units free.
uint64_t read_free_units(Program& p);
// Rebuilds the list and the readout and sets free_units.
void list_directory(Program& p);

}  // namespace zun
