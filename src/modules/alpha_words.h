#pragma once
// The record words of the global control module alpha, named once for the handler and the
// box rows.

#include <cstdint>

namespace zun {

// taken: screen (low byte) and autoprogrammer index (high byte) last taken; shown: headroom
// last shown (low byte) and the halt edge flag (high byte, bit 0).
struct AlphaWord {
    enum : uint8_t {
        system_hold = 1,
        ap_index,
        display_screen,
        channel_offset,
        beats,
        note_value,
        tempo,
        random_reset,
        sync,
        system_halt,
        taken,
        shown,
    };
};

}  // namespace zun
