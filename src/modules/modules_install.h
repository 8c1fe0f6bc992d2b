#pragma once
// The modules' part of the program's set-up: the screen's states, which their handlers draw
// with, the click handler tables and the state of a magenta edit, which click handlers read.

namespace zun {

struct Program;

void install_modules(Program& p);

}  // namespace zun
