// The stamped message ring between the program and a JACK process callback, with a real
// producer thread, built under ThreadSanitizer: every message arrives once, whole, in order
// and with its stamp, while the ring fills and drains and records straddle its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "host/stamped_message_ring.h"

namespace {

constexpr int64_t kMessages = 200000;

// Lengths 1 to 40, so that records of every size meet the end of the ring.
std::vector<uint8_t> message_for(int64_t n) {
    std::vector<uint8_t> m(size_t(1 + n % 40));
    for (size_t i = 0; i < m.size(); ++i) m[i] = uint8_t(n + int64_t(i) * 3);
    return m;
}

TEST(StampedMessageRingThreads, MessagesArriveOnceWholeInOrderWithTheirStamps) {
    auto ring = std::make_unique<host::StampedMessageRing>();
    uint32_t refused = 0;
    std::thread producer([&] {
        for (int64_t n = 0; n < kMessages; ++n) {
            const std::vector<uint8_t> m = message_for(n);
            while (!ring->push(n * 7, m.data(), uint32_t(m.size()))) {
                ++refused;
                std::this_thread::yield();
            }
        }
    });
    auto got = std::make_unique<host::StampedMessage>();
    int64_t received = 0, wrong = 0;
    while (received < kMessages) {
        if (!ring->peek(*got)) {
            std::this_thread::yield();
            continue;
        }
        const std::vector<uint8_t> want = message_for(received);
        if (got->stamp_ns != received * 7 || got->size != want.size() ||
            !std::equal(want.begin(), want.end(), got->bytes.begin()))
            ++wrong;
        ring->pop(*got);
        ++received;
    }
    producer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(ring->empty());
    EXPECT_EQ(ring->dropped(), refused);
}

}  // namespace
