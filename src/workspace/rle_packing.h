#pragma once
// Word run-length packing of work-space blocks: triples of a count c and a word w (low byte
// first), each standing for c + 1 copies of w.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zun {

// The packed form of a block of even length, or nothing when it would not be shorter than
// the block (the block is then stored raw).
std::optional<std::vector<uint8_t>> rle_pack(std::span<const uint8_t> block);

// Unpacks into `block`. One or two bytes after the last whole triple are ignored. Reports
// whether the triples fill the block exactly; they never write past its end.
bool rle_unpack(std::span<const uint8_t> packed, std::span<uint8_t> block);

}  // namespace zun
