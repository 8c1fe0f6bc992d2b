#pragma once
// The time of day at the right end of page 0's status line, "hh:mm" in columns 74 to 78.

#include <cstdint>

namespace zun {

struct Program;

// Called on every main-loop pass while page 0 is shown: redraws what changed since the last
// pass (everything while reset_countdown runs) and counts the colon down to its green.
void show_time(Program& p);

// When the readout next changes, for a main loop that sleeps between passes: the next tick
// while the colon has yet to turn green (it counts passes), else the start of the next
// minute of the DOS clock.
int64_t time_readout_due_ns(Program& p);

}  // namespace zun
