#pragma once
// Which record word a clicked row of a module box uses, read from the attributes of the
// box's column above the click, so that the templates alone tie rows to words.

#include <cstdint>

#include "shared/screen_text.h"

namespace zun {

// Inputs: the run of input cells (01h or 02h) from `cell` upward, `cell` included.
uint16_t input_word_of(const TextPage& page, uint16_t cell);
// Magenta cells: the rows from the order row down to the one above `cell`, not counting
// output cells (03h). `glyph_cell` is the box's glyph.
uint16_t magenta_word_of(const TextPage& page, uint16_t glyph_cell, uint16_t cell);

}  // namespace zun
