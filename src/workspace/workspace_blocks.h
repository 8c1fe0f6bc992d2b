#pragma once
// The 29 blocks of a work-space file in their order: which memory each holds and how long
// it is. Block 5, the type state, is gathered from the descriptors and templates instead.

#include <array>
#include <cstdint>

namespace zun {

inline constexpr int kBlockCount = 29;
inline constexpr int kTypeStateBlock = 5;  // numbered from 1
inline constexpr uint16_t kFileHeaderSize = 0x100;
inline constexpr uint32_t kBlocksTotalSize = 432268;
inline constexpr uint32_t kLargestFileSize = kFileHeaderSize + kBlocksTotalSize;

struct BlockSpec {
    uint16_t segment;  // unused for the type state
    uint16_t offset;
    uint16_t length;
};

// Block k at index k - 1.
const std::array<BlockSpec, kBlockCount>& workspace_blocks();

// Where block k starts among all blocks laid end to end, as the loader holds them.
uint32_t block_position(int k);

}  // namespace zun
