#include "main/main_loop.h"

#include "main/program_start.h"
#include "shared/program.h"
#include "shared/program_exit.h"
#include "ui/pass_deadline.h"
#include "ui/ui_pass.h"

namespace zun {

SchedulerOutcome main_loop_pass(Program& p) {
    try {
        ui_pass(p);
        return cycle_scheduler(p);
    } catch (const ExitRequest& request) {
        leave_program(p, request.code);
    }
}

SchedulerOutcome main_loop_turn(Program& p) {
    p.machine.poll();
    const SchedulerOutcome outcome = main_loop_pass(p);
    if (outcome != SchedulerOutcome::idle) return outcome;
    const int64_t due = next_pass_due_ns(p);
    if (due > p.machine.clock().now_ns()) p.machine.wait_for_event(due);
    return outcome;
}

// The passes' deadlines say when the ticks matter; the ticks owed are delivered on waking.
void main_loop(Program& p) {
    const pc::Registration sleeping = p.machine.sleep_through_ticks();
    for (;;) main_loop_turn(p);
}

}  // namespace zun
