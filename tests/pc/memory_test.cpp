/*
 * Checks the two wraps of real-mode addressing, at 1 MB for linear addresses and at 64 KB for
 * offsets within a segment, and the byte order of stored words and far pointers.
 */
#include "pc/memory.h"

#include <gtest/gtest.h>

namespace {

TEST(Memory, AddressesWrapAtOneMegabyte) {
    pc::Memory m;
    // FFFF0h + 10h is 100000h, one past the 20-bit space, so it becomes 0.
    EXPECT_EQ(pc::linear(0xFFFF, 0x0010), 0u);
    EXPECT_EQ(pc::linear(0xFFFF, 0x0020), 0x10u);
    m.write16(0xFFFFF, 0xBEEF);  // the high byte lands at linear 0
    EXPECT_EQ(m.read8(0xFFFFF), 0xEF);
    EXPECT_EQ(m.read8(0), 0xBE);
    EXPECT_EQ(m.read16(0xFFFFF), 0xBEEF);
}

TEST(Memory, SegmentOffsetsWrapWithinTheSegment) {
    pc::Memory m;
    pc::Segment s(m, 0x1000);
    s.set_u16(0xFFFF, 0x1234);
    EXPECT_EQ(m.read8(0x1FFFF), 0x34);
    EXPECT_EQ(m.read8(0x10000), 0x12);  // offset 0 of the segment, not 20000h
    EXPECT_EQ(s.u16(0xFFFF), 0x1234);
    EXPECT_EQ(m.read8(0x20000), 0x00);
}

TEST(Memory, FarPointersAreOffsetThenSegment) {
    pc::Memory m;
    m.write_far(0x20, pc::FarPtr{0x1234, 0xF000});
    EXPECT_EQ(m.read16(0x20), 0x1234);
    EXPECT_EQ(m.read16(0x22), 0xF000);
    EXPECT_EQ(m.read_far(0x20), (pc::FarPtr{0x1234, 0xF000}));
}

}  // namespace
