/*
 * Makes DOS services callable as plain methods, which load registers and go through `call` to
 * raise the interrupt. Names are first copied into fixed buffers in the installer's data segment,
 * so one call's name overwrites that of the call before. `set_dta` has to come before a search,
 * because `found_name` reads the result from the DTA.
 */
#include "install/installer_calls.h"

#include <algorithm>

#include "pc/dos.h"
#include "pc/dos_find.h"

namespace zun {

// `regs` is a copy that the interrupt changes: the answer holds the registers as DOS left them,
// and a set carry flag means failure.
DosAnswer InstallerCalls::call(pc::Regs regs) const {
    machine_.int86(pc::kDosInterrupt, regs);
    return {!regs.carry(), regs};
}

// Cuts a text that is too long so that the NUL still fits: a `room` of 128 takes at most 127
// characters. `room` must not be 0, as `room - 1u` would wrap to a huge limit.
void InstallerCalls::put_text(uint16_t offset, std::string_view text, uint16_t room) const {
    const pc::Segment d = data();
    const size_t n = std::min<size_t>(text.size(), room - 1u);
    for (size_t i = 0; i < n; ++i) d.set_u8(uint16_t(offset + i), uint8_t(text[i]));
    d.set_u8(uint16_t(offset + n), 0);
}

std::string InstallerCalls::text_at(uint16_t offset, uint16_t room) const {
    std::string out;
    const pc::Segment d = data();
    for (uint16_t i = 0; i < room; ++i) {
        const char c = char(d.u8(uint16_t(offset + i)));
        if (c == '\0') break;
        out += c;
    }
    return out;
}

DosAnswer InstallerCalls::name_call(uint16_t ax, std::string_view name, uint16_t cx) const {
    put_text(InstallLayout::kFirstName, name, InstallLayout::kNameBytes);
    pc::Regs r;
    r.ax = ax;
    r.cx = cx;
    r.dx = InstallLayout::kFirstName;
    r.ds = layout_.data();
    return call(r);
}

DosAnswer InstallerCalls::handle_call(uint16_t ax, uint16_t handle) const {
    pc::Regs r;
    r.ax = ax;
    r.bx = handle;
    r.ds = layout_.data();
    return call(r);
}

// The paragraph count travels in BX, where `handle_call` puts its handle; when memory is short, BX
// of the answer holds the largest free block.
DosAnswer InstallerCalls::allocate(uint16_t paragraphs) const { return handle_call(0x4800, paragraphs); }

DosAnswer InstallerCalls::release(uint16_t segment) const {
    pc::Regs r;
    r.ax = 0x4900;
    r.es = segment;
    return call(r);
}

DosAnswer InstallerCalls::resize(uint16_t segment, uint16_t paragraphs) const {
    pc::Regs r;
    r.ax = 0x4A00;
    r.es = segment;
    r.bx = paragraphs;
    return call(r);
}

void InstallerCalls::set_dta(uint16_t offset) const {
    pc::Regs r;
    r.ax = 0x1A00;
    r.dx = offset;
    r.ds = layout_.data();
    call(r);
}

DosAnswer InstallerCalls::find_first(std::string_view pattern, uint16_t attributes) const {
    return name_call(0x4E00, pattern, attributes);
}

// DOS keeps the search state in the DTA, so file calls that overwrite the pattern between two
// steps don't disturb it.
DosAnswer InstallerCalls::find_next() const { return handle_call(0x4F00, 0); }

std::string InstallerCalls::found_name() const {
    return text_at(InstallLayout::kDta + pc::kDtaName, pc::kDtaNameBytes);
}

std::optional<uint16_t> InstallerCalls::attributes(std::string_view name) const {
    const DosAnswer a = name_call(0x4300, name);
    if (!a.ok) return std::nullopt;
    return a.regs.cx;
}

std::optional<uint16_t> InstallerCalls::open_read(std::string_view name) const {
    const DosAnswer a = name_call(0x3D00, name);
    if (!a.ok) return std::nullopt;
    return a.regs.ax;
}

std::optional<uint16_t> InstallerCalls::create(std::string_view name) const {
    const DosAnswer a = name_call(0x3C00, name, 0);
    if (!a.ok) return std::nullopt;
    return a.regs.ax;
}

DosAnswer InstallerCalls::transfer(uint16_t ax, uint16_t handle, uint16_t segment, uint16_t count) const {
    pc::Regs r;
    r.ax = ax;
    r.bx = handle;
    r.cx = count;
    r.ds = segment;
    r.dx = 0;
    return call(r);
}

DosAnswer InstallerCalls::read(uint16_t handle, uint16_t segment, uint16_t count) const {
    return transfer(0x3F00, handle, segment, count);
}

// A full disk is no failure to DOS: the answer is ok with AX below `count`, so the caller has to
// compare the two.
DosAnswer InstallerCalls::write(uint16_t handle, uint16_t segment, uint16_t count) const {
    return transfer(0x4000, handle, segment, count);
}

DosAnswer InstallerCalls::commit(uint16_t handle) const { return handle_call(0x6800, handle); }
DosAnswer InstallerCalls::get_time(uint16_t handle) const { return handle_call(0x5700, handle); }

DosAnswer InstallerCalls::set_time(uint16_t handle, uint16_t time, uint16_t date) const {
    pc::Regs r;
    r.ax = 0x5701;
    r.bx = handle;
    r.cx = time;
    r.dx = date;
    return call(r);
}

DosAnswer InstallerCalls::close(uint16_t handle) const { return handle_call(0x3E00, handle); }

// DOS needs both names at once, hence the second buffer: DS:DX points to the old name, ES:DI to
// the new one.
DosAnswer InstallerCalls::rename(std::string_view from, std::string_view to) const {
    put_text(InstallLayout::kSecondName, to, InstallLayout::kNameBytes);
    pc::Regs r;
    r.es = layout_.data();
    r.di = InstallLayout::kSecondName;
    put_text(InstallLayout::kFirstName, from, InstallLayout::kNameBytes);
    r.ax = 0x5600;
    r.dx = InstallLayout::kFirstName;
    r.ds = layout_.data();
    return call(r);
}

DosAnswer InstallerCalls::remove(std::string_view name) const { return name_call(0x4100, name); }

void InstallerCalls::select_drive(uint8_t drive) const {
    pc::Regs r;
    r.ax = 0x0E00;
    r.set_dl(drive);
    call(r);
}

// Function 08h acts on Ctrl-C, so this may leave by the `pc::DosTerminated` that `run_installer`
// catches instead of returning a key.
uint8_t InstallerCalls::read_char() const {
    pc::Regs r;
    r.ax = 0x0800;
    return call(r).regs.al();
}

}  // namespace zun
