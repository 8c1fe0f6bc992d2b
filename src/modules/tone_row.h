#pragma once
// ToneRow: the twelve-tone row in the work-space globals that every trand module reads.

#include <cstdint>

#include "pc/memory.h"
#include "shared/random_state.h"

namespace zun {

inline constexpr int kToneRowLength = 12;

// Draws a new row: a permutation of 0-11 in which 6 and 7 tend to come early.
void refill_tone_row(pc::Segment ds, RandomState& random);

// The entry at `position`, taken modulo 12.
uint8_t tone_row_at(pc::Segment ds, uint8_t position);

}  // namespace zun
