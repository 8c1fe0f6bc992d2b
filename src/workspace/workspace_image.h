#pragma once
// A work-space file as a byte image: built from the program's memory for saving, and taken
// apart into its 29 unpacked blocks for loading. Both are pure: no file work here.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "workspace/workspace_header.h"

namespace zun {

struct Program;

// What block k's memory holds now (the type state gathered for block 5).
std::vector<uint8_t> block_contents(Program& p, int k);

struct SavedImage {
    WorkspaceHeader header;     // the in-memory header with every descriptor filled in
    std::vector<uint8_t> file;  // the whole file, header first
};

// Each block packed when its triples are shorter than it, else raw; the header's version
// bytes are the in-memory header's.
SavedImage build_workspace_image(Program& p);

// The 29 blocks unpacked and laid end to end (block k at block_position(k)), or nothing
// when the header or a descriptor does not fit the file: no magic, a block outside the file,
// a raw length other than its block's, a packed length not below it, packed data that does
// not fill its block exactly, a flag byte other than 0 or 1.
std::optional<std::vector<uint8_t>> unpack_workspace_file(std::span<const uint8_t> file);

}  // namespace zun
