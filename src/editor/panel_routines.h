#pragma once
// Fills the routine table with the left column's buttons, the rhythm panel, the DragEditor
// and ESC, and puts their cancel routines into the pending command's table.

namespace zun {

struct Program;

void install_panel_routines(Program& p);

}  // namespace zun
