/*
 * Runs INT 21h on the emulated machine with a by-value copy of the registers and returns that copy
 * as DOS left it; the wrappers reduce it to AX or a flag, and the builders prepare registers for
 * the callers.
 */
#include "shared/dos_call.h"

#include "pc/pc_constants.h"
#include "shared/program.h"

namespace zun {

pc::Regs dos_call(Program& p, pc::Regs r) {
    r.set_carry(false);
    p.machine.int86(pc::kDosInterrupt, r);
    return r;
}

std::optional<uint16_t> dos_call_ax(Program& p, const pc::Regs& r) {
    const pc::Regs out = dos_call(p, r);
    if (out.carry()) return std::nullopt;
    return out.ax;
}

bool dos_call_ok(Program& p, const pc::Regs& r) { return !dos_call(p, r).carry(); }

pc::Regs dos_regs(uint8_t ah) {
    pc::Regs r;
    r.set_ah(ah);
    return r;
}

pc::Regs dos_regs(uint8_t ah, FarText text) {
    pc::Regs r = dos_regs(ah);
    r.ds = text.segment;
    r.dx = text.offset;
    return r;
}

pc::Regs dos_handle_regs(uint8_t ah, uint16_t handle) {
    pc::Regs r = dos_regs(ah);
    r.bx = handle;
    return r;
}

}  // namespace zun
