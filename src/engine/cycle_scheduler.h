#pragma once
// Deciding when a calculation cycle is due, and running it.

#include <cstdint>

namespace zun {

struct Program;

enum class SchedulerOutcome { idle, cycle_ran };

// One call per main-loop pass: either keeps MIDI output moving or runs a cycle.
SchedulerOutcome cycle_scheduler(Program& p);

// When the scheduler next has something to do after an idle pass: the tick at which the
// cycle countdown runs out, or an Active Sensing tick comes; 0 when that is now. With
// external sync and no hold, Pit::kNever: a received clock wakes the loop by itself.
int64_t next_cycle_due_ns(Program& p);

// The per-cycle bookkeeping, then the CalcList.
void run_cycle(Program& p);
void cycle_bookkeeping(Program& p);
void tick_dividers(Program& p);

// Runs every CalcList entry up to the end entry, never past the 1024th.
void run_calc_list(Program& p);

}  // namespace zun
