/*
 * Routes INT 21h through a table indexed by AH. A second table records which group owns each
 * entry, so a registration that ends clears only its own. The object's two vector services are
 * registered the same way.
 */
#include "pc/dos.h"

#include <stdexcept>
#include <utility>

namespace pc {

Dos::Dos(Memory& memory) : memory_(memory) {
    own_ = add_functions({
        {0x25, [this](Regs& r) { set_vector(r); }},
        {0x35, [this](Regs& r) { get_vector(r); }},
    });
}

Registration Dos::add_functions(std::initializer_list<Function> functions) {
    // Everything is checked before anything is stored, so a throw leaves the table unchanged;
    // `taken` catches an AH listed twice.
    std::array<bool, 256> taken{};
    for (const Function& f : functions) {
        if (groups_[f.ah] != kNoGroup || taken[f.ah])
            throw std::invalid_argument("DOS function answered already");
        taken[f.ah] = true;
    }
    const uint32_t group = next_group_++;
    for (const Function& f : functions) {
        functions_[f.ah] = f.handler;
        groups_[f.ah] = group;
    }
    return Registration([this, group] { remove_group(group); });
}

// Only the functions still its own: one removed meanwhile may have gone to another group.
void Dos::remove_group(uint32_t group) {
    for (size_t ah = 0; ah < functions_.size(); ++ah) {
        if (groups_[ah] != group) continue;
        functions_[ah] = nullptr;
        groups_[ah] = kNoGroup;
    }
}

void Dos::set_function(uint8_t ah, InterruptHandler handler) {
    // An emptied entry loses its owner too, which lets another group claim it.
    if (!handler) groups_[ah] = kNoGroup;
    functions_[ah] = std::move(handler);
}

void Dos::dispatch(Regs& regs) {
    // Refusal comes before the lookup, so no handler runs for a refused call.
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

// Vectors are four bytes each from address 0: number 21h is at 84h.
void Dos::set_vector(Regs& regs) { memory_.write_far(uint32_t(regs.al()) * 4, FarPtr{regs.dx, regs.ds}); }

void Dos::get_vector(Regs& regs) {
    const FarPtr v = memory_.read_far(uint32_t(regs.al()) * 4);
    regs.bx = v.offset;
    regs.es = v.segment;
}

}  // namespace pc
