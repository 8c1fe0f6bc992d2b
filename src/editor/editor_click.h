#pragma once
// The work-page editor's click: a left press on page 0's palette or on a work page outside
// the left column and the panels, taken by the pending state and the kind of cell clicked.

namespace zun {

struct Program;

void editor_click(Program& p);
// Puts the work-page editor's cancel routines into the pending command's table.
void install_editor_routines(Program& p);

}  // namespace zun
