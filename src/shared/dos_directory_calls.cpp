/*
 * Turns the answers of DOS on drives, directories and searches into C++ values. Both searches
 * share one path, which reads the found name from the disk transfer area. DOS keeps its search
 * state there too, so find_next needs an earlier find_first and an untouched area.
 */
#include "shared/dos_directory_calls.h"

#include "pc/dos_find.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kNormalFiles = 0;

// 2Fh returns the transfer area in ES:BX. The name stops at its NUL or after kDtaNameBytes, so a
// missing NUL cannot run on.
std::string dta_name(Program& p) {
    const pc::Regs r = dos_call(p, dos_regs(0x2F));
    const pc::Segment dta(p.machine.memory(), r.es);
    std::string name;
    for (uint16_t i = 0; i < pc::kDtaNameBytes; ++i) {
        const uint8_t c = dta.u8(uint16_t(r.bx + pc::kDtaName + i));
        if (c == 0) break;
        name.push_back(char(c));
    }
    return name;
}

std::optional<std::string> found(Program& p, const pc::Regs& r) {
    if (!dos_call_ok(p, r)) return std::nullopt;
    return dta_name(p);
}

}  // namespace

std::optional<std::string> find_first(Program& p, FarText pattern) {
    pc::Regs r = dos_regs(0x4E, pattern);
    r.cx = kNormalFiles;
    return found(p, r);
}

std::optional<std::string> find_next(Program& p) { return found(p, dos_regs(0x4F)); }

std::optional<uint64_t> free_disk_bytes(Program& p) {
    pc::Regs r = dos_regs(0x36);
    r.set_dl(0);
    r = dos_call(p, r);
    // 36h reports failure in AX, not in the carry. Otherwise 8 sectors per cluster (AX), 512 bytes
    // (CX) and 1000 free clusters (BX) give 4,096,000.
    if (r.ax == 0xFFFF) return std::nullopt;
    return uint64_t(r.ax) * r.cx * r.bx;
}

uint8_t current_drive(Program& p) { return dos_call(p, dos_regs(0x19)).al(); }

void select_drive(Program& p, uint8_t drive) {
    pc::Regs r = dos_regs(0x0E);
    // Here 0 is A:, while in 36h and 47h DL = 0 means the current drive.
    r.set_dl(drive);
    dos_call(p, r);
}

bool get_current_directory(Program& p, FarText out) {
    pc::Regs r = dos_regs(0x47);
    r.set_dl(0);
    r.ds = out.segment;
    r.si = out.offset;
    return dos_call_ok(p, r);
}

bool change_directory(Program& p, FarText path) { return dos_call_ok(p, dos_regs(0x3B, path)); }

}  // namespace zun
