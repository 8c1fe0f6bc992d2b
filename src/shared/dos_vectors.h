#pragma once
// Getting and setting interrupt vectors the way a DOS program does: INT 21h 35h and 25h.

#include <cstdint>

#include "pc/machine.h"
#include "pc/pc_constants.h"

namespace zun {

inline pc::FarPtr dos_get_vector(pc::Machine& machine, uint8_t n) {
    pc::Regs regs;
    regs.set_ah(0x35);
    regs.set_al(n);
    machine.int86(pc::kDosInterrupt, regs);
    return {regs.bx, regs.es};
}

inline void dos_set_vector(pc::Machine& machine, uint8_t n, pc::FarPtr target) {
    pc::Regs regs;
    regs.set_ah(0x25);
    regs.set_al(n);
    regs.ds = target.segment;
    regs.dx = target.offset;
    machine.int86(pc::kDosInterrupt, regs);
}

}  // namespace zun
