#pragma once
// The main program's INT 21h calls on drives, directories and the directory search.

#include <cstdint>
#include <optional>
#include <string>

#include "shared/dos_call.h"

namespace zun {

struct Program;

// Find first (normal files) and next: the found name from the transfer area, or nothing.
std::optional<std::string> find_first(Program& p, FarText pattern);
std::optional<std::string> find_next(Program& p);

// 36h for the current drive: bytes free, or nothing when DOS reports an invalid drive.
std::optional<uint64_t> free_disk_bytes(Program& p);

uint8_t current_drive(Program& p);  // 0 = A:
void select_drive(Program& p, uint8_t drive);
// 47h for the current drive into `out` (64 bytes); false on an error.
bool get_current_directory(Program& p, FarText out);
bool change_directory(Program& p, FarText path);

}  // namespace zun
