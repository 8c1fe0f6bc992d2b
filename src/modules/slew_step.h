#pragma once
// The 128-step slew of the autoprogrammed slews and the slow envelope.

#include <cstdint>

#include "pc/memory.h"

namespace zun {

// Six bytes of the calling record from `state` on: the 16-bit accumulator, start, target,
// countdown, active (bit 0). Returns the new output. A slew steps once every `time` calls
// and reaches its target in at most 128 steps; a time of 0, or HLT, jumps to the target.
uint8_t slew_step(pc::Segment ds, uint16_t state, uint8_t target, uint8_t output, uint8_t time);

}  // namespace zun
