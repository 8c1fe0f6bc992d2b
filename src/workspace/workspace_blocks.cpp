/*
 * Builds the table that ties each block of a work-space file to its place in memory. The table is
 * made at compile time, and its summed length is checked against the fixed total, so a changed
 * length stops the build until the total agrees. block_position adds up the same lengths, which
 * keeps table and positions in step.
 */
#include "workspace/workspace_blocks.h"

#include "shared/data_layout.h"
#include "workspace/type_state.h"

namespace zun {

namespace {

constexpr uint16_t kQuarter = 0x4000;

constexpr std::array<BlockSpec, kBlockCount> make_blocks() {
    std::array<BlockSpec, kBlockCount> b{};
    b[0] = {kDataSegment, kWorkspaceGlobals, kWorkspaceGlobalsSize};
    b[1] = {kDataSegment, kCalcList, 4 * kCalcListEntries};
    b[2] = {kDataSegment, kRecordArea, kQuarter};
    b[3] = {kDataSegment, uint16_t(kRecordArea + kQuarter), kQuarter};
    b[4] = {0, 0, kTypeStateSize};
    b[5] = {page_segment(0), 0, kQuarter};
    b[6] = {page_segment(4), 0, kQuarter};
    b[7] = {kSmallMemoriesSegment, kDelayMemory, kDelayMemorySize};
    const uint16_t big[] = {kApValuesSegment, kApSettingsSegment, kMemoryASegment, kMemoryBSegment,
                            kMemoryRSegment};
    // Each of the five segments is split into four quarters: m = 1, q = 2 fills index 14, which is
    // block 15, at offset 0x8000.
    for (int m = 0; m < 5; ++m)
        for (int q = 0; q < 4; ++q) b[size_t(8 + 4 * m + q)] = {big[m], uint16_t(q * kQuarter), kQuarter};
    b[28] = {kSmallMemoriesSegment, kStickyNoteMemory, kStickyNoteMemorySize};
    return b;
}

constexpr std::array<BlockSpec, kBlockCount> kBlocks = make_blocks();

constexpr uint32_t total_length() {
    uint32_t n = 0;
    for (const BlockSpec& b : kBlocks) n += b.length;
    return n;
}
static_assert(total_length() == kBlocksTotalSize);

}  // namespace

const std::array<BlockSpec, kBlockCount>& workspace_blocks() { return kBlocks; }

// Block 1 starts at 0, and block 3 starts after the lengths of blocks 1 and 2.
uint32_t block_position(int k) {
    uint32_t at = 0;
    for (int i = 1; i < k; ++i) at += kBlocks[size_t(i - 1)].length;
    return at;
}

}  // namespace zun
