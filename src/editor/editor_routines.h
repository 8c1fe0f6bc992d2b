#pragma once
// Fills the program's routine table with the text-page, screen-helper and mouse routines,
// through which start-up, exit and the main loop reach them.

namespace zun {

struct Program;

void install_screen_routines(Program& p);

}  // namespace zun
