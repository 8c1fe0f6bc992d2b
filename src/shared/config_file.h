#pragma once
// Finds, reads and rewrites the ConfigBlock area inside a main program file. A Linux build
// carries it as the ELF section ".zuncfg"; a DOS build right behind its MZ header. Any other
// file is refused with a reason, and nothing is ever read outside the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "shared/config_block.h"

namespace zun {

inline constexpr char kConfigSectionName[] = ".zuncfg";

// Where the area lies, or why it could not be found.
struct ConfigArea {
    uint64_t offset = 0;  // file offset of the 256 bytes
    std::string error;    // empty when found
    bool ok() const { return error.empty(); }
};

struct ConfigRead {
    ConfigImage image{};
    uint64_t offset = 0;
    std::string error;  // empty when read
    bool ok() const { return error.empty(); }
};

// Fills `out` from the file at `offset`; returns how many bytes it got.
using FileReader = std::function<size_t(uint64_t offset, std::span<uint8_t> out)>;

// Looks only at headers and tables the reader delivers, so a caller need not load the file.
ConfigArea find_config_area(uint64_t file_size, const FileReader& read);
ConfigArea find_config_area(std::span<const uint8_t> file);
ConfigRead read_config_area(std::span<const uint8_t> file);

ConfigRead read_config_file(const std::filesystem::path& path);
// Rewrites the 256 bytes of the area in place and nothing else; returns an error text,
// empty on success. A file whose area cannot be found is left untouched.
std::string write_config_file(const std::filesystem::path& path, const ConfigImage& image);

}  // namespace zun
