#pragma once
// One run of the main program on this machine's terminal, clock and MIDI system.

#include <string_view>

namespace zun {

// Starts the program with the command tail and runs it until it exits; returns the exit code.
int run_zun(std::string_view command_tail);

}  // namespace zun
