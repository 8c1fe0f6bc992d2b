#pragma once
// When the main loop's next pass has something observable to do, so that the loop can sleep
// until then instead of passing at every timer tick.

#include <cstdint>

namespace zun {

struct Program;

// The earliest of: now while MIDI output waits for the pump; the scheduler's next cycle or
// Active Sensing tick; the next tick while a page request from alpha waits for an idle pass;
// on page 0, the next change of the time readout. Host input ends the sleep by itself.
int64_t next_pass_due_ns(Program& p);

}  // namespace zun
