#pragma once
// The screen side's part of the program's set-up: the main loop's state, after the page-0
// commands', the editor's and the lower layers' parts.

namespace zun {

struct Program;

void install_ui(Program& p);

}  // namespace zun
