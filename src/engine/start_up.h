#pragma once
// Start-up's steps below the screen, and the one way out of the main program. The program's
// start runs them around the screen's own steps: start_up_pages, the palette, then
// start_up_devices and the work space.

#include <string_view>

#include "engine/start_up_screen.h"

namespace zun {

struct Program;

inline constexpr std::string_view kMidiDriverNotFound =
    "MIDI Driver Not Found - ZUN will exit.  Press any key....";
inline constexpr std::string_view kMouseDriverNotFound =
    "Mouse Driver Not Found - ZUN will exit.  Press any key....";

// Exit codes of the failure exits; a normal exit returns 0.
inline constexpr int kExitNoMidiDriver = 2;
inline constexpr int kExitNoMouseDriver = 3;

// Checks the screen entries (StartUpError if one is missing), takes DOS's critical errors
// and clears the pages the configuration has, leaving page 0 selected.
void start_up_pages(Program& p, const StartUpScreen& screen);
// Opens MIDI when output ports are configured, installs the timer and finds the mouse; a
// failure shows its message and leaves through exit_program.
void start_up_devices(Program& p, const StartUpScreen& screen);

// Restores the screen, the timer and the MIDI interface, then ends the program by throwing
// ProgramExit with the code.
[[noreturn]] void exit_program(Program& p, const StartUpScreen& screen, int code = 0);
[[noreturn]] void hide_mouse_and_exit(Program& p, const StartUpScreen& screen, int code = 0);

}  // namespace zun
