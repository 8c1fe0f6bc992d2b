#pragma once
// The eight text pages at B800h and the page state: which page is shown and which one the
// right mouse button returns to.

#include <cstdint>

#include "shared/screen_text.h"

namespace zun {

struct Program;

// The page number mask and highest page of the configuration (7 for EGA/VGA, 3 for CGA).
uint8_t page_mask(const Program& p);

TextPage page_view(Program& p, uint8_t page);
TextPage current_page_view(Program& p);

// Shows `page` AND the mask, moves the return marks (columns 0 and 1 of the left-column row
// of the previous page) and keeps the page state. select_page (src/editor) adds page 0's
// banner; callers hide the mouse around both.
void show_page(Program& p, uint8_t page);
// Every cell of the current page 0000h.
void clear_page(Program& p);
// Every cell of the current page blank with attribute 07h (0700h): the exit path.
void clear_page_normal(Program& p);

}  // namespace zun
