/*
 * Loads registers for DOS file functions, raises the interrupt on the emulated machine and turns
 * the carry flag into an empty optional or false. Calls that take a name pass only the address of
 * a name slot, so put_file_name must have filled that slot before. A later put_file_name on the
 * same slot replaces the name.
 */
#include "workspace/file_calls.h"

#include "pc/dos.h"
#include "pc/pc_constants.h"
#include "shared/program.h"

namespace zun {

namespace {

// Carry is cleared first, so a carry found afterwards was set by the call itself. The registers
// are passed by value; results are only in the returned copy.
pc::Regs call(Program& p, pc::Regs r) {
    r.set_carry(false);
    p.machine.int86(pc::kDosInterrupt, r);
    return r;
}

pc::Regs with_name(uint8_t ah, NameSlot name) {
    pc::Regs r;
    r.set_ah(ah);
    r.ds = kSmallMemoriesSegment;
    r.dx = name_slot_offset(name);
    return r;
}

// On failure AX holds a DOS error code, which is dropped here, so callers learn only that the call
// failed.
std::optional<uint16_t> result(const pc::Regs& r) {
    if (r.carry()) return std::nullopt;
    return r.ax;
}

// The value returned is the number of bytes moved. It can be less than count without an error, so
// a caller that needs all of them must compare.
std::optional<uint16_t> transfer(Program& p, uint8_t ah, uint16_t handle, uint16_t segment, uint16_t offset,
                                 uint16_t count) {
    pc::Regs r;
    r.set_ah(ah);
    r.bx = handle;
    r.cx = count;
    r.ds = segment;
    r.dx = offset;
    return result(call(p, r));
}

}  // namespace

bool put_file_name(Program& p, NameSlot slot, std::string_view name) {
    // Using >= keeps one byte for the terminator: the longest name accepted is 127 characters. A
    // refused name leaves the slot as it was.
    if (name.size() >= kNameSlotSize || name.find('\0') != std::string_view::npos) return false;
    const pc::Segment mem(p.machine.memory(), kSmallMemoriesSegment);
    const uint16_t at = name_slot_offset(slot);
    for (size_t i = 0; i < name.size(); ++i) mem.set_u8(uint16_t(at + i), uint8_t(name[i]));
    mem.set_u8(uint16_t(at + name.size()), 0);
    return true;
}

uint16_t name_slot_offset(NameSlot slot) {
    return uint16_t(kWorkspaceFileNames + kNameSlotSize * uint16_t(slot));
}

std::optional<uint16_t> create_temporary(Program& p, NameSlot name) {
    // Must come first, because function 5Bh fails when the name exists.
    file_delete(p, name);  // nothing there is no error
    pc::Regs r = with_name(0x5B, name);
    r.cx = 0;  // normal attributes
    return result(call(p, r));
}

std::optional<uint16_t> file_open_read(Program& p, NameSlot name) {
    pc::Regs r = with_name(0x3D, name);
    r.set_al(0);
    return result(call(p, r));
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
    pc::Regs r;
    r.ax = 0x4200;
    r.bx = handle;
    r.cx = uint16_t(position >> 16);
    r.dx = uint16_t(position);
    r = call(p, r);
    // DOS returns the new position in DX:AX, and it must match the request. For 0x18000, CX and DX
    // go in as 1 and 0x8000, and DX and AX must come back as 1 and 0x8000.
    return !r.carry() && r.ax == uint16_t(position) && r.dx == uint16_t(position >> 16);
}

bool file_close(Program& p, uint16_t handle) {
    pc::Regs r;
    r.set_ah(0x3E);
    r.bx = handle;
    return !call(p, r).carry();
}

bool file_commit(Program& p, uint16_t handle) {
    pc::Regs r;
    r.set_ah(0x68);
    r.bx = handle;
    return !call(p, r).carry();
}

bool file_delete(Program& p, NameSlot name) { return !call(p, with_name(0x41, name)).carry(); }

// The old name goes in DS:DX and the new one in ES:DI, so both slots must be filled.
bool file_rename(Program& p, NameSlot from, NameSlot to) {
    pc::Regs r = with_name(0x56, from);
    r.es = kSmallMemoriesSegment;
    r.di = name_slot_offset(to);
    return !call(p, r).carry();
}

bool file_link(Program& p, NameSlot from, NameSlot to) {
    pc::Regs r = with_name(pc::kDosLinkFunction, from);
    r.es = kSmallMemoriesSegment;
    r.di = name_slot_offset(to);
    return !call(p, r).carry();
}

}  // namespace zun
