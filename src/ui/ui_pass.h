#pragma once
// The screen's share of a main-loop pass: page 0's clock and SAVE marker, the hover help, one
// look at the buttons and then at most one click, the right button's page change, or the
// motion of an active drag.

#include <cstdint>

namespace zun {

struct Program;

void ui_pass(Program& p);

// Selects a page with the pointer hidden, as the left column and the right button do.
void select_page_hidden(Program& p, uint8_t page);

}  // namespace zun
