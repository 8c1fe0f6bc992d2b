#pragma once
// The divider bitmaps that clocked modules test, and the scheduler's own bytes.

#include <array>
#include <cstdint>

namespace zun {

struct SchedulerState {
    std::array<uint8_t, 32> tick_bits{};         // bit n = bit n & 7 of byte n >> 3
    std::array<uint8_t, 256> tick_countdowns{};  // countdown n reloads to n (0 = 256)
    std::array<uint8_t, 8> measure_bits{};
    std::array<uint8_t, 64> measure_countdowns{};  // countdown n reloads to n + 1
    uint8_t idle_seen = 0;
    uint8_t last_clock_count = 0;
    uint8_t resync_pending = 0x01;      // bit 0: the dividers restart at the next measure start
    uint32_t sensed_tick = 0xFFFFFFFF;  // tick of the last Active Sensing; never a tick with low bits 0

    SchedulerState() {
        tick_countdowns.fill(1);
        measure_countdowns.fill(1);
    }

    bool tick_bit(uint8_t n) const { return tick_bits[n >> 3] & (1u << (n & 7)); }
    bool measure_bit(uint8_t n) const { return measure_bits[(n >> 3) & 7] & (1u << (n & 7)); }
};

}  // namespace zun
