/*
 * Pushes stamped messages and reads them back by peek and pop on one thread, to show that bytes,
 * stamps and order survive and that a refused push leaves the stored messages alone.
 */
#include "host/stamped_message_ring.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace host {
namespace {

std::vector<uint8_t> bytes_of(const StampedMessage& m) { return {m.bytes.begin(), m.bytes.begin() + m.size}; }

TEST(StampedMessageRing, MessagesComeOutWholeAndInOrderAcrossTheWrap) {
    auto ring = std::make_unique<StampedMessageRing>();
    StampedMessage m;
    // 15-byte records: many rounds, so records straddle the end of the ring's memory.
    for (int64_t n = 0; n < 20000; ++n) {
        const uint8_t msg[] = {0x90, uint8_t(n & 0x7F), 0x40};
        ASSERT_TRUE(ring->push(n * 1000, msg, 3));
        ASSERT_TRUE(ring->peek(m));
        // Peeking consumes nothing: the next stamp is still this record's until the pop.
        int64_t stamp = 0;
        ASSERT_TRUE(ring->next_stamp(stamp));
        EXPECT_EQ(stamp, n * 1000);
        EXPECT_EQ(m.stamp_ns, n * 1000);
        ASSERT_EQ(bytes_of(m), (std::vector<uint8_t>{0x90, uint8_t(n & 0x7F), 0x40}));
        ring->pop(m);
    }
    EXPECT_TRUE(ring->empty());
    EXPECT_EQ(ring->dropped(), 0u);
}

TEST(StampedMessageRing, AFullRingAndAnOverlongMessageDropAndCountOnly) {
    auto ring = std::make_unique<StampedMessageRing>();
    std::vector<uint8_t> piece(StampedMessage::kMaxBytes, 0x11);
    int pushed = 0;
    while (ring->push(pushed, piece.data(), uint32_t(piece.size()))) ++pushed;
    // A record takes 12 bytes besides its message, so the count is the capacity divided by that
    // sum, rounded down. The push that ended the loop is the one drop counted.
    EXPECT_EQ(pushed, int(StampedMessageRing::kCapacity / (piece.size() + 12)));
    EXPECT_EQ(ring->dropped(), 1u);
    const std::vector<uint8_t> overlong(StampedMessage::kMaxBytes + 1, 0x22);
    StampedMessage m;
    // Taking out the record stamped 0 makes room for a full-length message again, so the ring is
    // not simply full when the overlong one comes. The check below therefore starts at 1.
    ASSERT_TRUE(ring->peek(m));
    ring->pop(m);
    EXPECT_FALSE(ring->push(0, overlong.data(), uint32_t(overlong.size())));
    EXPECT_EQ(ring->dropped(), 2u);
    // What was in stays as it was.
    for (int n = 1; n < pushed; ++n) {
        ASSERT_TRUE(ring->peek(m));
        EXPECT_EQ(m.stamp_ns, n);
        EXPECT_EQ(bytes_of(m), piece);
        ring->pop(m);
    }
    EXPECT_TRUE(ring->empty());
}

}  // namespace
}  // namespace host
