/*
 * Wraps a few DOS and keyboard services by loading registers, raising the interrupt on the
 * emulated machine and reading the result registers. Open and read turn the carry flag into an
 * empty optional; close and print ignore the outcome.
 */
#include "screen/dos_calls.h"

#include "pc/pc_constants.h"
#include "shared/program.h"

namespace zun {

namespace {

pc::Regs dos(Program& p, pc::Regs r) {
    // Carry starts clear, so a call that leaves the flag alone does not look failed.
    r.set_carry(false);
    p.machine.int86(pc::kDosInterrupt, r);
    return r;
}

}  // namespace

std::optional<uint16_t> dos_open_read(Program& p, uint16_t name_offset) {
    pc::Regs r;
    r.ax = 0x3D00;
    r.ds = p.ds.selector();
    r.dx = name_offset;
    r = dos(p, r);
    if (r.carry()) return std::nullopt;
    return r.ax;
}

std::optional<uint16_t> dos_read(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                 uint16_t count) {
    pc::Regs r;
    r.set_ah(0x3F);
    r.bx = handle;
    r.cx = count;
    r.ds = segment;
    r.dx = offset;
    r = dos(p, r);
    if (r.carry()) return std::nullopt;
    // This may be less than `count`, and is 0 at the end of the file.
    return r.ax;
}

void dos_close(Program& p, uint16_t handle) {
    pc::Regs r;
    r.set_ah(0x3E);
    r.bx = handle;
    dos(p, r);
}

void dos_print(Program& p, uint16_t text_offset) {
    pc::Regs r;
    r.set_ah(0x09);
    r.ds = p.ds.selector();
    r.dx = text_offset;
    dos(p, r);
}

void put_data_string(Program& p, uint16_t offset, std::string_view text, uint8_t terminator) {
    // Takes size() + 1 bytes from `offset`: two BELs at FFB0h put the terminator at FFB2h. Length
    // is not checked.
    for (size_t i = 0; i < text.size(); ++i) p.ds.set_u8(uint16_t(offset + i), uint8_t(text[i]));
    p.ds.set_u8(uint16_t(offset + text.size()), terminator);
}

uint16_t bios_read_key(Program& p) {
    pc::Regs r;
    r.ax = 0x0000;
    p.machine.int86(pc::kKeyboardInterrupt, r);
    return r.ax;
}

}  // namespace zun
