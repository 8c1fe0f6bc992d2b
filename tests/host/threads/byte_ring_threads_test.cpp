// The MIDI input ring with a real producer thread, built under ThreadSanitizer: every byte
// arrives once and in order, and a push refused by a full ring is counted, never half-stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "host/byte_ring.h"

namespace {

// More than three times the capacity makes the ring wrap repeatedly, and the extra 123 bytes make
// the end fall off a capacity boundary.
constexpr uint32_t kBytes = 3 * host::ByteRing::kCapacity + 123;

// With i * 7 alone the values would repeat every 256 bytes; the shifted term makes byte 256 a 1
// where byte 0 is a 0, so a slip by a whole block shows too.
uint8_t byte_at(uint32_t i) { return uint8_t(i * 7 + (i >> 8)); }

TEST(ByteRingThreads, BytesArriveOnceInOrderWhileTheRingFillsAndDrains) {
    auto ring = std::make_unique<host::ByteRing>();
    uint32_t refused = 0;
    std::thread producer([&] {
        for (uint32_t i = 0; i < kBytes; ++i)
            while (!ring->push(byte_at(i))) {
                // A plain integer is enough: only the producer writes it, and the test reads it
                // after join().
                ++refused;
                std::this_thread::yield();
            }
    });
    uint32_t received = 0;
    uint32_t wrong = 0;
    while (received < kBytes) {
        if (auto b = ring->pop()) {
            if (*b != byte_at(received)) ++wrong;
            ++received;
        } else if (received % 4096 == 0) {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(ring->empty());
    // Every failed attempt counts, also repeated ones for the same byte.
    EXPECT_EQ(ring->dropped(), refused);
    EXPECT_FALSE(ring->pop().has_value());
}

TEST(ByteRingThreads, AFullRingRefusesUntilTheConsumerTakesOne) {
    auto ring = std::make_unique<host::ByteRing>();
    std::thread producer([&] {
        for (uint32_t i = 0; i < host::ByteRing::kCapacity; ++i) ring->push(byte_at(i));
    });
    // Each thread is joined before the next starts, so the ring has one producer at a time.
    producer.join();
    std::thread overflow([&] { EXPECT_FALSE(ring->push(0xAA)); });
    overflow.join();
    EXPECT_EQ(ring->dropped(), 1u);
    EXPECT_EQ(ring->pop(), byte_at(0));
    std::thread refill([&] { EXPECT_TRUE(ring->push(0xAA)); });
    refill.join();
    // Byte 0 is already gone. If the refused push had overwritten a slot, one of these comparisons
    // would fail.
    for (uint32_t i = 1; i < host::ByteRing::kCapacity; ++i) ASSERT_EQ(ring->pop(), byte_at(i));
    EXPECT_EQ(ring->pop(), uint8_t(0xAA));
}

}  // namespace
