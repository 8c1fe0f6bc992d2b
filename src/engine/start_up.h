#pragma once
// Start-up and the one way out of the main program.

#include <string_view>

namespace zun {

struct Program;

inline constexpr std::string_view kMidiDriverNotFound =
    "MIDI Driver Not Found - ZUN will exit.  Press any key....";
inline constexpr std::string_view kMouseDriverNotFound =
    "Mouse Driver Not Found - ZUN will exit.  Press any key....";

// Exit codes of the failure exits; a normal exit returns 0.
inline constexpr int kExitNoMidiDriver = 2;
inline constexpr int kExitNoMouseDriver = 3;

// Prepares pages, MIDI, timer and mouse, loads the work space named in the command tail and
// draws page 0 and the panels. Returns ready for main_loop; a failed start leaves through
// exit_program.
void start_up(Program& p, std::string_view command_tail);

// Restores the screen, the timer and the MIDI interface, then ends the program.
[[noreturn]] void exit_program(Program& p, int code = 0);
[[noreturn]] void hide_mouse_and_exit(Program& p, int code = 0);

}  // namespace zun
