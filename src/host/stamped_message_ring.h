#pragma once
// A lock-free ring of whole MIDI messages, each with a time, for one producer thread and one
// consumer: the program and a JACK process callback, in either direction. Neither side
// allocates or locks; a message that finds the ring full is dropped and counted.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace host {

struct StampedMessage {
    // The longest message the ring carries: the assembler's system-exclusive piece.
    static constexpr uint32_t kMaxBytes = 1024;

    int64_t stamp_ns = 0;
    uint32_t size = 0;
    std::array<uint8_t, kMaxBytes> bytes{};
};

class StampedMessageRing {
public:
    static constexpr uint32_t kCapacity = 1u << 16;

    // Producer side. A message longer than kMaxBytes, or one that does not fit, is dropped.
    bool push(int64_t stamp_ns, const uint8_t* bytes, uint32_t size) {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        const uint32_t room = kCapacity - (head - tail_.load(std::memory_order_acquire));
        if (size > StampedMessage::kMaxBytes || kHeader + size > room) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        uint8_t header[kHeader];
        std::memcpy(header, &stamp_ns, sizeof stamp_ns);
        std::memcpy(header + sizeof stamp_ns, &size, sizeof size);
        copy_in(head, header, kHeader);
        copy_in(head + kHeader, bytes, size);
        head_.store(head + kHeader + size, std::memory_order_release);
        return true;
    }

    // Consumer side: the oldest message, left in the ring until pop().
    bool peek(StampedMessage& out) const {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        uint8_t header[kHeader];
        copy_out(tail, header, kHeader);
        std::memcpy(&out.stamp_ns, header, sizeof out.stamp_ns);
        std::memcpy(&out.size, header + sizeof out.stamp_ns, sizeof out.size);
        copy_out(tail + kHeader, out.bytes.data(), out.size);
        return true;
    }
    // The oldest message's stamp alone.
    bool next_stamp(int64_t& stamp_ns) const {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        uint8_t header[sizeof stamp_ns];
        copy_out(tail, header, sizeof stamp_ns);
        std::memcpy(&stamp_ns, header, sizeof stamp_ns);
        return true;
    }
    // Removes the message that peek() gave.
    void pop(const StampedMessage& peeked) {
        tail_.store(tail_.load(std::memory_order_relaxed) + kHeader + peeked.size, std::memory_order_release);
    }
    bool empty() const {
        return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }
    uint32_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    static constexpr uint32_t kHeader = sizeof(int64_t) + sizeof(uint32_t);

    void copy_in(uint32_t at, const uint8_t* from, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) bytes_[(at + i) & (kCapacity - 1)] = from[i];
    }
    void copy_out(uint32_t at, uint8_t* to, uint32_t n) const {
        for (uint32_t i = 0; i < n; ++i) to[i] = bytes_[(at + i) & (kCapacity - 1)];
    }

    std::array<uint8_t, kCapacity> bytes_{};
    std::atomic<uint32_t> head_{0};  // next byte to write; indexes run freely and wrap
    std::atomic<uint32_t> tail_{0};  // next byte to read
    std::atomic<uint32_t> dropped_{0};
};

}  // namespace host
