#pragma once
// Drawing a module box from a template in the ModuleTemplate form (a type's template or the
// CarryTemplate): rows x 3 cells from the frame cell, left of the glyph, downward.

#include <cstdint>

#include "shared/screen_text.h"

namespace zun {

struct Program;

// Rows of the template at data-segment offset `template_offset`.
uint16_t template_row_count(const Program& p, uint16_t template_offset);
// The word (character low, attribute high) of cell `column` (0-2) of `row`.
uint16_t template_word(const Program& p, uint16_t template_offset, int row, int column);

// Copies the template's cells onto `page` with the glyph at `glyph_cell`.
void draw_module_box(Program& p, const TextPage& page, uint16_t glyph_cell, uint16_t template_offset);

}  // namespace zun
