/*
 * Adds one tick to the BIOS tick count and calls the user hook before the controller is told that
 * the interrupt is over.
 */
#include "pc/bios_timer.h"

#include "pc/bios_data.h"
#include "pc/machine.h"

namespace pc {

void bios_timer_tick(Machine& machine, Regs&) {
    const Segment bda(machine.memory(), kBiosDataSegment);
    uint32_t ticks = bda.u16(kBdaTickCount) | (uint32_t(bda.u16(kBdaTickCount + 2)) << 16);
    if (++ticks >= kTicksPerDay) {
        ticks = 0;
        bda.set_u8(kBdaMidnight, 1);
    }
    bda.set_u16(kBdaTickCount, uint16_t(ticks));
    bda.set_u16(kBdaTickCount + 2, uint16_t(ticks >> 16));
    // The hook gets registers of its own; none it changes are handed back.
    Regs user;
    machine.int86(kUserTimerInterrupt, user);
    machine.out(kPicMasterCommand, kPicEndOfInterrupt);
}

}  // namespace pc
