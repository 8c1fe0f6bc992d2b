#pragma once
// Starting and leaving the main program: the engine's steps with the screen's, in their
// order, and the exit path with the screen routines it needs.

#include <string_view>

#include "engine/start_up_screen.h"

namespace zun {

struct Program;

// The screen toolkit's routines as start-up and exit use them.
StartUpScreen program_screen();

// Pages, palette, MIDI, timer and mouse, then the named work space and page 0; ready for
// the main loop. A failed start leaves through the exit path (ProgramExit); a program put
// together without every cancel routine is a StartUpError before anything is done.
void start_program(Program& p, std::string_view command_tail);

// Hides the pointer, restores the machine and throws ProgramExit with the code.
[[noreturn]] void leave_program(Program& p, int code = 0);

}  // namespace zun
