#pragma once
// Starting a program the way a DOS command line finds it: the name in the current
// directory, then in each PATH directory, .COM before .EXE, the command interpreter last.

#include <cstdint>
#include <optional>
#include <string_view>

#include "install/installer_calls.h"

namespace zun {

// Starts `name` with the command tail `tail` (a text ended by CR or NUL); "D:" alone selects
// drive D instead. Returns the return code DOS gives for the started program, or none when
// nothing started.
std::optional<uint16_t> run_program(const InstallerCalls& dos, std::string_view name, std::string_view tail);

// Tries the candidate in the candidate buffer: as it stands when it holds a "." (never a
// BAT file), else with .com and then .exe appended. Whether a program started.
bool exec_com_exe(const InstallerCalls& dos);

// Starts the program that COMSPEC names with `tail`; whether it started.
bool run_via_comspec(const InstallerCalls& dos, std::string_view tail);

}  // namespace zun
