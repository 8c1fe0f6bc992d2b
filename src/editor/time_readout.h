#pragma once
// The time of day at the right end of page 0's status line, "hh:mm" in columns 74 to 78.

namespace zun {

struct Program;

// Called on every main-loop pass while page 0 is shown: redraws what changed since the last
// pass (everything while reset_countdown runs) and counts the colon down to its green.
void show_time(Program& p);

}  // namespace zun
