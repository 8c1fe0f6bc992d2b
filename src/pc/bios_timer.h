#pragma once
// The BIOS's own timer interrupt handler (INT 8) and the user timer hook it calls (INT 1Ch).

#include <cstdint>

#include "pc/pc_constants.h"
#include "pc/regs.h"

namespace pc {

class Machine;

// Advances the time of day at 0040:006Ch (with the midnight flag at 0040:0070h), calls
// INT 1Ch and ends the interrupt at the master controller.
void bios_timer_tick(Machine& machine, Regs& regs);

}  // namespace pc
