#pragma once
// The command tail of a program to start, and the two file control blocks made from it.

#include <cstdint>

#include "pc/memory.h"

namespace zun {

// The text at `tail` + 1, ended by CR or NUL, becomes a DOS command tail in place: trailing
// blanks are replaced by CR and the count of what is left is stored at `tail`. Returns it.
uint8_t to_dos_command_tail(const pc::Segment& data, uint16_t tail);

// Fills the two 37-byte blocks at `fcbs` from the first two blank-separated words of the
// text at `text` (up to CR): drive number (0 = current, 1 = A), 8-byte name and 3-byte
// extension upper-cased and padded with blanks, all else 0.
void parse_fcbs(const pc::Segment& data, uint16_t text, uint16_t fcbs);

}  // namespace zun
