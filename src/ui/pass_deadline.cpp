/*
 * Takes the earliest of the due times that apply in the current state. Pending MIDI output returns
 * 0 at once, so nothing can delay it.
 */
#include "ui/pass_deadline.h"

#include <algorithm>

#include "editor/time_readout.h"
#include "engine/cycle_scheduler.h"
#include "shared/program.h"

namespace zun {

int64_t next_pass_due_ns(Program& p) {
    if (p.midi().midi_output_pending()) return 0;
    int64_t due = next_cycle_due_ns(p);
    if (p.state.requested_page != 0) due = std::min(due, p.machine.tick_due_ns(1));
    if (p.state.current_page == 0) due = std::min(due, time_readout_due_ns(p));
    return due;
}

}  // namespace zun
