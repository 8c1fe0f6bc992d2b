/*
 * Fills registers for the DOS file functions and reduces each answer to a handle, a byte count or
 * a flag. Reads and writes go through one helper, and the calls with two names share another. A
 * handle from create_temporary or file_open_read serves the later calls until file_close.
 */
#include "shared/dos_file_calls.h"

#include "pc/dos.h"

namespace zun {

namespace {

// On success AX is the count really moved, which may be below `count`: a read at the end of the
// file gives 0 and a write on a full disk falls short, both without a carry.
std::optional<uint16_t> transfer(Program& p, uint8_t ah, uint16_t handle, uint16_t segment, uint16_t offset,
                                 uint16_t count) {
    pc::Regs r = dos_regs(ah, {segment, offset});
    r.bx = handle;
    r.cx = count;
    return dos_call_ax(p, r);
}

// DS:DX names the file, ES:DI the new name.
pc::Regs two_names(uint8_t ah, FarText from, FarText to) {
    pc::Regs r = dos_regs(ah, from);
    r.es = to.segment;
    r.di = to.offset;
    return r;
}

}  // namespace

std::optional<uint16_t> create_temporary(Program& p, FarText name) {
    file_delete(p, name);  // nothing there is no error
    // 5Bh fails on an existing name, so a delete that did not work shows up here as an empty
    // result.
    pc::Regs r = dos_regs(0x5B, name);
    r.cx = 0;  // normal attributes
    return dos_call_ax(p, r);
}

std::optional<uint16_t> file_open_read(Program& p, FarText name) {
    pc::Regs r = dos_regs(0x3D, name);
    r.set_al(0);
    return dos_call_ax(p, r);
}

std::optional<uint16_t> file_read(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                  uint16_t count) {
    return transfer(p, 0x3F, handle, segment, offset, count);
}

std::optional<uint16_t> file_write(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                   uint16_t count) {
    return transfer(p, 0x40, handle, segment, offset, count);
}

bool file_seek_start(Program& p, uint16_t handle, uint32_t position) {
    pc::Regs r = dos_handle_regs(0x42, handle);
    r.set_al(0);
    // CX is the high word: position 12345h goes out as CX = 1, DX = 2345h, and AL = 0 counts from
    // the start.
    r.cx = uint16_t(position >> 16);
    r.dx = uint16_t(position);
    r = dos_call(p, r);
    // DOS returns the new position in DX:AX, so a seek that lands elsewhere also counts as failed.
    return !r.carry() && r.ax == uint16_t(position) && r.dx == uint16_t(position >> 16);
}

bool file_close(Program& p, uint16_t handle) { return dos_call_ok(p, dos_handle_regs(0x3E, handle)); }

bool file_commit(Program& p, uint16_t handle) { return dos_call_ok(p, dos_handle_regs(0x68, handle)); }

bool file_delete(Program& p, FarText name) { return dos_call_ok(p, dos_regs(0x41, name)); }

bool file_rename(Program& p, FarText from, FarText to) { return dos_call_ok(p, two_names(0x56, from, to)); }

bool file_link(Program& p, FarText from, FarText to) {
    return dos_call_ok(p, two_names(pc::kDosLinkFunction, from, to));
}

}  // namespace zun
