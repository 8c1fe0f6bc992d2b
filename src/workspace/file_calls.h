#pragma once
// The INT 21h file calls of the work-space routines, made as any DOS program makes them.
// Names and data pass through the emulated memory.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zun {

struct Program;

// Two places for zero-terminated names, in the small memories segment.
inline constexpr uint16_t kNameSlotSize = 0x80;
enum class NameSlot : uint8_t { first, second };

// Puts a name in its slot; refused (false) when it does not fit or holds a NUL.
bool put_file_name(Program& p, NameSlot slot, std::string_view name);
// Where the slot's name lies in the small memories segment.
uint16_t name_slot_offset(NameSlot slot);

// Each gives nothing (or false) when DOS sets the carry flag.
// A fresh file under a temporary name: whatever stands there (a file a crash left, a
// symbolic link) is deleted, and DOS create new makes the file, so that nothing is ever
// opened over an existing name or written through a link.
std::optional<uint16_t> create_temporary(Program& p, NameSlot name);
std::optional<uint16_t> file_open_read(Program& p, NameSlot name);
std::optional<uint16_t> file_read(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                  uint16_t count);
std::optional<uint16_t> file_write(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                   uint16_t count);
bool file_seek_start(Program& p, uint16_t handle, uint32_t position);
bool file_close(Program& p, uint16_t handle);
// Puts what was written through the handle on the disk.
bool file_commit(Program& p, uint16_t handle);
bool file_delete(Program& p, NameSlot name);
bool file_rename(Program& p, NameSlot from, NameSlot to);
// A second name for the file; refused when the new name exists or the disk has no links.
bool file_link(Program& p, NameSlot from, NameSlot to);

}  // namespace zun
