#pragma once
// Where the main program puts the names and texts it passes to DOS, and how it writes them.

#include <cstdint>
#include <string_view>

#include "shared/data_layout.h"
#include "shared/dos_call.h"

namespace zun {

struct Program;

// In the data segment from kEditorStrings on: "tutor.scr", NUL-terminated, and two BEL with
// the "$" of print-string.
inline constexpr FarText kTutorFileName{kDataSegment, kEditorStrings};
inline constexpr FarText kBeepString{kDataSegment, kEditorStrings + 0x10};

// Two places for zero-terminated names of the work-space routines, in the small memories segment.
inline constexpr uint16_t kNameSlotSize = 0x80;
inline constexpr FarText kFirstNameSlot{kSmallMemoriesSegment, kWorkspaceFileNames};
inline constexpr FarText kSecondNameSlot{kSmallMemoriesSegment, kWorkspaceFileNames + kNameSlotSize};

// Writes `text` and a terminating byte.
void put_text(Program& p, FarText at, std::string_view text, uint8_t terminator);
// Puts a zero-terminated name in a name slot; refused (false) when it does not fit or holds a NUL.
bool put_file_name(Program& p, FarText slot, std::string_view name);

}  // namespace zun
