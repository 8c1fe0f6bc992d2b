#pragma once
// Selecting a page as the program does: the page shown, and on page 0 its banner back on the
// status line, which the hover help writes over.

#include <cstdint>

namespace zun {

struct Program;

void select_page(Program& p, uint8_t page);

}  // namespace zun
