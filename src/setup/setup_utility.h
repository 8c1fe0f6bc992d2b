#pragma once
// The setup utility: edits the configuration area of ZUN.EXE in the current directory on an
// emulated PC that has the BIOS video and keyboard and the DOS services installed.

#include <string>
#include <string_view>

#include "pc/machine.h"

namespace zun {

struct SetupResult {
    int exit_code = 0;
    // Why ZUN.EXE could not be used or updated; empty when all went well.
    std::string problem;
};

// Runs the utility with the DOS command tail until it terminates.
SetupResult run_setzun(pc::Machine& machine, std::string_view command_tail);

// Whether the tail's first blank-separated word is exactly "BlueBackground".
bool wants_blue_background(std::string_view command_tail);

}  // namespace zun
