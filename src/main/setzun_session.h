#pragma once
// One run of the setup utility on this machine's terminal and clock, in the current
// directory.

#include <string_view>

namespace zun {

// Runs the utility with the command tail until it ends; returns its exit code.
int run_setzun_on_terminal(std::string_view command_tail);

}  // namespace zun
