#pragma once
// Notes on the PC speaker: timer channel 2 counts from note numbers, and the switch at 61h.

#include <cstdint>

#include "pc/machine.h"

namespace zun {

// The channel 2 count of a note (0 stands for 65536).
uint16_t speaker_count(uint8_t note);
// Loads the note's count into channel 2 and sets the gate and speaker bits of port 61h.
void speaker_tone(pc::Machine& m, uint8_t note);
// Clears the gate and speaker bits of port 61h.
void speaker_off(pc::Machine& m);

}  // namespace zun
