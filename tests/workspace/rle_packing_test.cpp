// Word run-length packing: the run limit, the rule for packed or raw, and unpacking that
// never leaves its block.

#include <gtest/gtest.h>

#include <vector>

#include "workspace/rle_packing.h"

namespace zun {
namespace {

std::vector<uint8_t> words(const std::vector<uint16_t>& ws) {
    std::vector<uint8_t> b;
    for (uint16_t w : ws) {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
    }
    return b;
}

TEST(RlePack, ZeroBlockOf16KbIs32FullTriples) {
    const std::vector<uint8_t> block(0x4000, 0);
    const auto packed = rle_pack(block);
    ASSERT_TRUE(packed);
    ASSERT_EQ(packed->size(), 96u);
    for (size_t t = 0; t < 96; t += 3) EXPECT_EQ((*packed)[t], 0xFF) << t;
}

TEST(RlePack, RunOf257WordsSplitsAfter256) {
    const auto packed = rle_pack(words(std::vector<uint16_t>(257, 0x1234)));
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, (std::vector<uint8_t>{0xFF, 0x34, 0x12, 0x00, 0x34, 0x12}));
}

TEST(RlePack, UnequalNeighboursEndRuns) {
    const auto packed = rle_pack(words({7, 7, 7, 9, 7, 7, 7, 7, 7, 7}));
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, (std::vector<uint8_t>{2, 7, 0, 0, 9, 0, 5, 7, 0}));
}

// Packed exactly when three bytes per triple come to less than the block.
TEST(RlePack, PackedOnlyWhenShorterThanTheBlock) {
    struct Case {
        std::vector<uint16_t> block;
        bool packed;
    };
    const Case cases[] = {
        {{1, 1, 2}, false},          // 2 triples, 6 bytes: as long as the block
        {{1, 1, 1}, true},           // 3 bytes of 6
        {{1, 2, 3}, false},          // longer than the block
        {{5, 5, 6, 6}, true},        // 6 bytes of 8
        {{5, 5, 5, 6, 6, 7}, true},  // 9 bytes of 12
        {{5}, false},                // 3 bytes of 2
    };
    for (const Case& c : cases) EXPECT_EQ(bool(rle_pack(words(c.block))), c.packed) << c.block.size();
}

// A 16 KB block of `runs` runs of one or two words, neighbouring runs unequal.
std::vector<uint8_t> block_of_runs(size_t runs) {
    const size_t pairs = 0x2000 - runs;
    std::vector<uint16_t> ws;
    for (size_t r = 0; r < runs; ++r)
        for (size_t k = 0; k < (r < pairs ? 2u : 1u); ++k) ws.push_back(uint16_t(r & 1));
    return words(ws);
}

TEST(RlePack, SixteenKbGivesUpAtItsTriple5462) {
    std::vector<uint16_t> alternating(0x2000);
    for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = uint16_t(i & 1);
    EXPECT_FALSE(rle_pack(words(alternating)));
    EXPECT_FALSE(rle_pack(block_of_runs(5462)));
    const auto packed = rle_pack(block_of_runs(5461));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->size(), 3u * 5461);
}

TEST(RleUnpack, RoundTripsAndIgnoresAPartTriple) {
    const std::vector<uint8_t> block = words({3, 3, 3, 0xBEEF, 0, 0, 0xFFFF});
    auto packed = *rle_pack(block);
    std::vector<uint8_t> out(block.size(), 0xAA);
    ASSERT_TRUE(rle_unpack(packed, out));
    EXPECT_EQ(out, block);
    packed.push_back(0x05);
    packed.push_back(0x06);
    std::fill(out.begin(), out.end(), 0xAA);
    ASSERT_TRUE(rle_unpack(packed, out));
    EXPECT_EQ(out, block);
}

TEST(RleUnpack, TriplesThatOverfillOrUnderfillAreRefused) {
    std::vector<uint8_t> memory(10, 0xAA);  // a block of 4 words and a guard word
    const std::span<uint8_t> block(memory.data(), 8);
    EXPECT_FALSE(rle_unpack(std::vector<uint8_t>{4, 1, 0}, block));  // 5 words
    EXPECT_EQ(memory[8], 0xAA);
    EXPECT_EQ(memory[9], 0xAA);
    EXPECT_FALSE(rle_unpack(std::vector<uint8_t>{2, 1, 0}, block));  // 3 words
    EXPECT_FALSE(rle_unpack(std::vector<uint8_t>{}, block));
    EXPECT_TRUE(rle_unpack(std::vector<uint8_t>{0, 1, 0, 2, 2, 0}, block));
}

}  // namespace
}  // namespace zun
