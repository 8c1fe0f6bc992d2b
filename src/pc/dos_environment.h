#pragma once
// The DOS environment block of the started program and the prefix fields that lead to it.
// There is no command interpreter on this machine, so the block holds no COMSPEC; PATH lists
// the host's PATH directories that can be written as DOS paths.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_disk.h"
#include "pc/memory.h"

namespace pc {

// Offsets in a program's prefix.
inline constexpr uint16_t kPspTopOfMemory = 0x02;
inline constexpr uint16_t kPspEnvironment = 0x2C;

// "C:\USR\BIN" for "/usr/bin": only when every component is an 8.3 name and the DOS path
// leads back to that very directory.
std::optional<std::string> dos_path_of_host_directory(std::string_view host_directory, const DosDisk& disk);
// The PATH value for a host PATH ("/usr/bin:/bin"), ";"-separated; relative entries and
// those that have no DOS path are left out.
std::string dos_path_list(std::string_view host_path, const DosDisk& disk);

// Writes "NAME=value" entries, each ended by NUL, and the empty entry that ends the block.
// Entries that would not fit in `bytes` are left out, from the last one back.
void write_environment(Memory& memory, uint16_t segment, uint32_t bytes, std::vector<std::string> entries);

}  // namespace pc
