/*
 * Wraps DOS and BIOS interrupts: each function fills a register set, issues it through call, and
 * turns the carry flag or a returned register into its result where it has one. Texts and buffers
 * are addresses in the machine's memory. find_next continues the search whose state find_first
 * left in the transfer area, so that area must stay untouched between them.
 */
#include "workspace/directory_calls.h"

#include "pc/pc_constants.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kDtaName = 0x1E;
constexpr uint16_t kNormalFiles = 0;

pc::Regs call(Program& p, uint8_t interrupt, pc::Regs r) {
    // Carry is the error sign, so it starts clear: a service that leaves the flag alone must not
    // look like a failure.
    r.set_carry(false);
    p.machine.int86(interrupt, r);
    return r;
}

pc::Regs with_text(uint8_t ah, FarText text) {
    pc::Regs r;
    r.set_ah(ah);
    r.ds = text.segment;
    r.dx = text.offset;
    return r;
}

// Function 2Fh returns the transfer area's address in ES:BX. The name field there has 13 bytes,
// enough for "ABCDEFGH.EXT" and its zero; the loop limit holds even without a zero.
std::string dta_name(Program& p) {
    pc::Regs r;
    r.set_ah(0x2F);
    r = call(p, pc::kDosInterrupt, r);
    const pc::Segment dta(p.machine.memory(), r.es);
    std::string name;
    for (uint16_t i = 0; i < 13; ++i) {
        const uint8_t c = dta.u8(uint16_t(r.bx + kDtaName + i));
        if (c == 0) break;
        name.push_back(char(c));
    }
    return name;
}

std::optional<std::string> found(Program& p, const pc::Regs& r) {
    // DOS also sets carry when no more files match, so the end of a listing and an error both give
    // nothing.
    if (r.carry()) return std::nullopt;
    return dta_name(p);
}

}  // namespace

std::optional<std::string> find_first(Program& p, FarText pattern) {
    pc::Regs r = with_text(0x4E, pattern);
    r.cx = kNormalFiles;
    return found(p, call(p, pc::kDosInterrupt, r));
}

std::optional<std::string> find_next(Program& p) {
    pc::Regs r;
    r.set_ah(0x4F);
    return found(p, call(p, pc::kDosInterrupt, r));
}

std::optional<uint64_t> free_disk_bytes(Program& p) {
    pc::Regs r;
    r.set_ah(0x36);
    r.set_dl(0);
    r = call(p, pc::kDosInterrupt, r);
    if (r.ax == 0xFFFF) return std::nullopt;
    // Sectors per cluster times bytes per sector times free clusters: 8 * 512 * 10,000 =
    // 40,960,000. Widening the first factor makes the whole product 64-bit.
    return uint64_t(r.ax) * r.cx * r.bx;
}

uint8_t current_drive(Program& p) {
    pc::Regs r;
    r.set_ah(0x19);
    return call(p, pc::kDosInterrupt, r).al();
}

void select_drive(Program& p, uint8_t drive) {
    pc::Regs r;
    r.set_ah(0x0E);
    r.set_dl(drive);
    call(p, pc::kDosInterrupt, r);
}

// DOS writes the path without drive letter or leading backslash, so the root directory gives an
// empty text.
bool get_current_directory(Program& p, FarText out) {
    pc::Regs r;
    r.set_ah(0x47);
    r.set_dl(0);
    r.ds = out.segment;
    r.si = out.offset;
    return !call(p, pc::kDosInterrupt, r).carry();
}

bool change_directory(Program& p, FarText path) {
    return !call(p, pc::kDosInterrupt, with_text(0x3B, path)).carry();
}

// Waits until Enter. DOS puts the length in byte 1 and the text from byte 2.
void buffered_input(Program& p, FarText buffer) { call(p, pc::kDosInterrupt, with_text(0x0A, buffer)); }

void close_handle(Program& p, uint16_t handle) {
    pc::Regs r;
    r.set_ah(0x3E);
    r.bx = handle;
    call(p, pc::kDosInterrupt, r);
}

bool delete_file(Program& p, FarText name) {
    return !call(p, pc::kDosInterrupt, with_text(0x41, name)).carry();
}

void set_cursor_shape(Program& p, uint16_t shape) {
    pc::Regs r;
    r.set_ah(0x01);
    r.cx = shape;
    call(p, pc::kVideoInterrupt, r);
}

// Row and column count from 0, and the page need not be the one displayed.
void set_cursor_position(Program& p, uint8_t page, uint8_t row, uint8_t column) {
    pc::Regs r;
    r.set_ah(0x02);
    r.set_bh(page);
    r.set_dh(row);
    r.set_dl(column);
    call(p, pc::kVideoInterrupt, r);
}

}  // namespace zun
