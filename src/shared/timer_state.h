#pragma once
// The fast system timer's counters. The interrupt handler writes them; the main flow reads
// them with single 8- or 16-bit accesses.

#include <cstdint>

#include "pc/memory.h"

namespace zun {

inline constexpr uint16_t kFastTimerCount = 0x07FF;  // 1193182 / 2047 = 582.893 Hz
inline constexpr uint16_t kTicksPerSecond = 582;

struct TimerState {
    uint8_t timer_installed = 0;
    pc::FarPtr old_timer_vector{};
    pc::FarPtr timer_tick_vector{};  // where timer_tick is reached through the vector table
    uint32_t tick_count = 0;
    uint16_t cycle_countdown = 0;
    uint16_t loop_calibration = 0;
    uint16_t tick_divider = kTicksPerSecond;
    uint16_t seconds_count = 0;
    uint8_t second_flag = 0;
};

}  // namespace zun
