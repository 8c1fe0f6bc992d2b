#pragma once
// Puts the cancel routines of the left column's DEL and of the DragEditor into the pending
// command's table.

namespace zun {

struct Program;

void install_panel_routines(Program& p);

}  // namespace zun
