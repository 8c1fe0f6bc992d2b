#pragma once
// The 582.9 Hz system timer that paces the calculation cycles.

#include "pc/machine.h"

namespace zun {

struct Program;

// Hooks timer_tick on interrupt 8 and sets the fast rate; does nothing when installed.
void timer_install(Program& p);
// Gives the previous handler and the standard rate back; does nothing unless installed.
void timer_remove(Program& p);
// The interrupt handler.
void timer_tick(Program& p, pc::Regs& regs);

}  // namespace zun
