#include "pc/dos.h"

#include <utility>

namespace pc {

Dos::Dos(Memory& memory) : memory_(memory) {
    functions_[0x25] = [this](Regs& r) { set_vector(r); };
    functions_[0x35] = [this](Regs& r) { get_vector(r); };
}

void Dos::set_function(uint8_t ah, InterruptHandler handler) { functions_[ah] = std::move(handler); }

void Dos::dispatch(Regs& regs) {
    if (restricted() && refused_when_restricted(regs, memory_)) {
        regs.ax = kDosErrorAccessDenied;
        regs.set_carry(true);
        return;
    }
    const InterruptHandler& function = functions_[regs.ah()];
    if (!function) {
        regs.ax = kDosErrorInvalidFunction;
        regs.set_carry(true);
        return;
    }
    function(regs);
}

void Dos::set_vector(Regs& regs) { memory_.write_far(uint32_t(regs.al()) * 4, FarPtr{regs.dx, regs.ds}); }

void Dos::get_vector(Regs& regs) {
    const FarPtr v = memory_.read_far(uint32_t(regs.al()) * 4);
    regs.bx = v.offset;
    regs.es = v.segment;
}

}  // namespace pc
