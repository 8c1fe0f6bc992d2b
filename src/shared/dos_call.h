#pragma once
// How the main program makes a DOS call: registers in, INT 21h through the emulated PC as any
// DOS program makes it, registers out. DOS reports an error by setting the carry flag.

#include <cstdint>
#include <optional>

#include "pc/regs.h"

namespace zun {

struct Program;

// A name or buffer in the emulated memory, as segment and offset.
struct FarText {
    uint16_t segment;
    uint16_t offset;
};

// The carry is cleared first, so that a set carry afterwards is DOS's.
pc::Regs dos_call(Program& p, pc::Regs r);
// The call's AX, or nothing when DOS set the carry flag.
std::optional<uint16_t> dos_call_ax(Program& p, const pc::Regs& r);
// False when DOS set the carry flag.
bool dos_call_ok(Program& p, const pc::Regs& r);

// Function `ah`, every other register zero.
pc::Regs dos_regs(uint8_t ah);
// Function `ah` with DS:DX at `text`.
pc::Regs dos_regs(uint8_t ah, FarText text);
// Function `ah` on a handle in BX.
pc::Regs dos_handle_regs(uint8_t ah, uint16_t handle);

}  // namespace zun
