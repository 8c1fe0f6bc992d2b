#pragma once
// Arming and ending the PendingCommand (screen/pending_state.h). The main-loop pass goes on
// to the scheduler when the caller returns, so these return instead of jumping there.

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/pending_state.h"

namespace zun {

struct Program;

// Sets ui_state and the cancel routine together.
void arm_pending_command(Program& p, uint8_t ui_state, CancelRoutine cancel);
// Puts the function of a cancel routine into the table.
void install_cancel_routine(Program& p, CancelRoutine id, CancelFunction fn);
// Runs the cancel routine of `id` (null_command and empty entries do nothing).
void run_cancel_routine(Program& p, CancelRoutine id);
// The name of the first cancel routine whose owner left its entry empty, if any: the
// program's start refuses to run with one.
std::optional<std::string_view> missing_cancel_routine(const Program& p);

// Ends whatever is pending: hides the pointer, then as cancel_pending_command.
void escape_command(Program& p);
// For a caller that has already hidden the pointer: runs the cancel routine, resets it to
// null_command, shows the pointer, stops carrying and sets ui_state to idle.
void cancel_pending_command(Program& p);
// The idle cancel routine.
void null_command(Program& p);

}  // namespace zun
