#pragma once
// What the main loop keeps between passes.

#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct MainLoopState {
    static constexpr PartSlot kSlot = PartSlot::main_loop;

    int16_t last_motion = 0;  // horizontal motion count of the last non-idle pass
    uint8_t last_column = 0;
    uint8_t last_row = 0;
};

}  // namespace zun
