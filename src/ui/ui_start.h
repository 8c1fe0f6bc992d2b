#pragma once
// The screen's part of start-up, run between and after the engine's steps: the palette
// once the pages are cleared, then the work space named in the command tail, page 0's
// displays, the page frames and the first page shown.

#include <string_view>

namespace zun {

struct Program;

// Draws the palette on page 0 and records where each type's glyph lies.
void load_palette(Program& p);

// Loads the named work space and draws page 0 and the panels; a loaded work space shows page
// 1 with the right button leading to page 0, otherwise page 0 with it leading to page 1.
void start_ui(Program& p, std::string_view command_tail);

}  // namespace zun
