#pragma once
// What the main loop keeps between passes.

#include <cstdint>

namespace zun {

struct MainLoopState {
    int16_t last_motion = 0;  // horizontal motion count of the last non-idle pass
    uint8_t last_column = 0;
    uint8_t last_row = 0;
};

}  // namespace zun
