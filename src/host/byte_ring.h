#pragma once
// A lock-free ring of bytes for one producer thread (a host MIDI callback) and one consumer
// (the machine, at its poll points). A byte that finds the ring full is dropped and counted.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace host {

class ByteRing {
public:
    static constexpr uint32_t kCapacity = 1u << 16;

    // Producer side.
    bool push(uint8_t b) {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == kCapacity) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        bytes_[head & (kCapacity - 1)] = b;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer side.
    std::optional<uint8_t> pop() {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
        const uint8_t b = bytes_[tail & (kCapacity - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return b;
    }
    bool empty() const {
        return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }
    uint32_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    std::array<uint8_t, kCapacity> bytes_{};
    std::atomic<uint32_t> head_{0};  // next slot to write; indexes run freely and wrap
    std::atomic<uint32_t> tail_{0};  // next slot to read
    std::atomic<uint32_t> dropped_{0};
};

}  // namespace host
