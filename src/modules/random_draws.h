#pragma once
// What the random modules share: one draw of the shared generator and the scaling of a
// draw by a limit.

#include <cstdint>

#include "shared/program.h"
#include "shared/random_state.h"

namespace zun {

// The low byte of one draw.
inline uint8_t draw_byte(Program& p) { return uint8_t(random_draw(p.random) & 0xFF); }

// (a x r) >> 8: a limit scales a draw without dividing, so a limit of 0 gives 0.
inline uint8_t scale_draw(uint8_t a, uint8_t r) { return uint8_t((unsigned(a) * r) >> 8); }

}  // namespace zun
