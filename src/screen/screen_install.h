#pragma once
// The screen toolkit's part of the program's set-up: its states, the pointer's and the
// pending command's.

namespace zun {

struct Program;

void install_screen(Program& p);

}  // namespace zun
