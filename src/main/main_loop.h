#pragma once
// The program's endless loop: one pass routes at most one click, or the motion of an active
// drag, and ends in the scheduler; between passes it sleeps until the next one is due.

#include "engine/cycle_scheduler.h"

namespace zun {

struct Program;

// One pass; returns what the scheduler did. A request to leave the program, from a click or
// from a calculation cycle, goes straight to the exit path (ProgramExit).
SchedulerOutcome main_loop_pass(Program& p);
// A poll point, one pass and, when the pass had nothing to do, a sleep until the next pass
// is due or host input comes; returns what the scheduler did.
SchedulerOutcome main_loop_turn(Program& p);
// Turns for ever, sleeping through the timer ticks between the passes that are due; left
// through the exit path.
[[noreturn]] void main_loop(Program& p);

}  // namespace zun
