#pragma once
// The editor's part of the program's set-up.

namespace zun {

struct Program;

// Installs the states of the editor and of the layers below it, and puts the cancel routines
// of the work-page editor, the left column and the DragEditor into the pending command's
// table.
void install_editor(Program& p);

}  // namespace zun
