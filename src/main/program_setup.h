#pragma once
// Puts the parts of the main program into a fresh Program: its ConfigBlock, the module
// library with its handlers, the states of the subsystems above src/shared and the cancel
// routines of the editor and the page-0 commands.

#include "modules/module_library.h"

namespace zun {

struct Program;

void set_up_program(Program& p);

}  // namespace zun
