#pragma once
// The head of the program's endless loop: one pass routes at most one click, or the motion
// of an active drag, and ends in the scheduler.

#include "engine/cycle_scheduler.h"

namespace zun {

struct Program;

// One pass; returns what the scheduler did.
SchedulerOutcome main_loop_pass(Program& p);
// Passes for ever, sleeping whenever a pass had nothing to do; left through exit_program.
[[noreturn]] void main_loop(Program& p);

}  // namespace zun
