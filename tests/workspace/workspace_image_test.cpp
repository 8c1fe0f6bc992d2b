// The file image: the descriptor chain, packed or raw per block, and the largest file.

#include <gtest/gtest.h>

#include "workspace/rle_packing.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"

namespace zun {
namespace {

using test::WorkspaceProgram;

TEST(WorkspaceImage, DescriptorsChainTheBlocksAndTheEndDescriptorHoldsTheLength) {
    WorkspaceProgram w;
    test::build_small_workspace(w.program);
    const SavedImage image = build_workspace_image(w.program);
    const WorkspaceHeader& h = image.header;
    // Running sum of where the next block must start: the first block follows the header directly,
    // and each later one follows the stored bytes of its predecessor, with no gap.
    uint32_t offset = kFileHeaderSize;
    for (int k = 1; k <= kBlockCount; ++k) {
        const BlockDescriptor d = h.descriptor(k);
        EXPECT_EQ(d.offset, offset) << k;
        const std::vector<uint8_t> contents = block_contents(w.program, k);
        // An empty result means the block is kept raw, so the expected flag is 0 and the stored
        // length is that of the contents themselves.
        const auto packed = rle_pack(contents);
        EXPECT_EQ(d.packed, packed ? 1 : 0) << k;
        EXPECT_EQ(d.stored_length, packed ? packed->size() : contents.size()) << k;
        offset += d.stored_length;
    }
    const BlockDescriptor end = h.descriptor(kEndDescriptor);
    EXPECT_EQ(end.stored_length, 0);
    EXPECT_EQ(end.offset, image.file.size());
    // The end descriptor has no data of its own; its packed flag repeats that of the last block.
    EXPECT_EQ(end.packed, h.descriptor(kBlockCount).packed);
    EXPECT_TRUE(std::equal(h.bytes().begin(), h.bytes().end(), image.file.begin()));
    for (size_t i = 0xBA; i < kFileHeaderSize; ++i) EXPECT_EQ(image.file[i], 0) << i;

    // Saving must leave the same header in the program's memory as the image built beforehand, so
    // building and saving have to agree byte for byte.
    ASSERT_TRUE(save_workspace(w.program, "X.ZPF"));
    EXPECT_EQ(workspace_header(w.program).bytes(), h.bytes());
}

TEST(WorkspaceImage, NothingPackableMakesTheLargestFile) {
    WorkspaceProgram w;
    test::fill_incompressible(w.program);
    // Runs after the fill so that the fill cannot overwrite these values. Neighbouring instances
    // differ by 2 and every value is odd: entry 1, instance 3 gets 64 + 6 + 1 = 71.
    for (int e = 0; e < kTypeDescriptorCount; ++e) {
        const TypeDescriptor d = TypeDescriptor::entry(w.program.ds, uint16_t(e));
        for (int i = 0; i < TypeDescriptor::kInstances; ++i) d.set_instance(i, uint16_t(e * 64 + 2 * i + 1));
    }
    const SavedImage image = build_workspace_image(w.program);
    ASSERT_EQ(image.file.size(), kLargestFileSize);
    // Pins the constant to a literal, so a change to the layout that alters both the image and
    // kLargestFileSize still fails here.
    EXPECT_EQ(kLargestFileSize, 432524u);
    for (int k = 1; k <= kBlockCount; ++k) EXPECT_EQ(image.header.descriptor(k).packed, 0) << k;

    const auto blocks = unpack_workspace_file(image.file);
    // Stops the test on a failed unpack, before blocks is dereferenced below.
    ASSERT_TRUE(blocks);
    for (int k = 1; k <= kBlockCount; ++k) {
        const std::vector<uint8_t> contents = block_contents(w.program, k);
        // Compares as many bytes as the block's contents hold, starting at that block's position
        // in the unpacked data.
        EXPECT_TRUE(std::equal(contents.begin(), contents.end(), blocks->begin() + block_position(k))) << k;
    }
}

}  // namespace
}  // namespace zun
