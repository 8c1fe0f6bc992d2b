#pragma once
// The main program's INT 21h file calls. Names and data pass through the emulated memory;
// each gives nothing (or false) when DOS sets the carry flag.

#include <cstdint>
#include <optional>

#include "shared/dos_call.h"

namespace zun {

struct Program;

// A fresh file under a temporary name: whatever stands there (a file a crash left, a
// symbolic link) is deleted, and DOS create new makes the file, so that nothing is ever
// opened over an existing name or written through a link.
std::optional<uint16_t> create_temporary(Program& p, FarText name);
std::optional<uint16_t> file_open_read(Program& p, FarText name);
std::optional<uint16_t> file_read(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                  uint16_t count);
std::optional<uint16_t> file_write(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                   uint16_t count);
bool file_seek_start(Program& p, uint16_t handle, uint32_t position);
bool file_close(Program& p, uint16_t handle);
// Puts what was written through the handle on the disk.
bool file_commit(Program& p, uint16_t handle);
bool file_delete(Program& p, FarText name);
bool file_rename(Program& p, FarText from, FarText to);
// A second name for the file; refused when the new name exists or the disk has no links.
bool file_link(Program& p, FarText from, FarText to);

}  // namespace zun
