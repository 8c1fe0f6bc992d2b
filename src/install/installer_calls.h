#pragma once
// The INT 21h calls of the installer, made as any DOS program makes them: names and data
// pass through its data segment in the emulated memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "install/install_layout.h"
#include "pc/machine.h"

namespace zun {

// What a call gave back: ok, or the DOS error (AX), with the other registers.
struct DosAnswer {
    bool ok = false;
    pc::Regs regs;
    uint16_t error() const { return ok ? 0 : regs.ax; }
};

class InstallerCalls {
public:
    InstallerCalls(pc::Machine& machine, const InstallLayout& layout) : machine_(machine), layout_(layout) {}

    pc::Machine& machine() const { return machine_; }
    const InstallLayout& layout() const { return layout_; }
    pc::Segment data() const { return pc::Segment(machine_.memory(), layout_.data()); }

    DosAnswer call(pc::Regs regs) const;
    // Writes a NUL-terminated text at `offset` of the data segment, cut to `room` - 1.
    void put_text(uint16_t offset, std::string_view text, uint16_t room) const;
    std::string text_at(uint16_t offset, uint16_t room) const;

    DosAnswer allocate(uint16_t paragraphs) const;                  // 48h: AX segment; error 8: BX largest
    DosAnswer release(uint16_t segment) const;                      // 49h
    DosAnswer resize(uint16_t segment, uint16_t paragraphs) const;  // 4Ah
    void set_dta(uint16_t offset) const;                            // 1Ah
    DosAnswer find_first(std::string_view pattern, uint16_t attributes) const;  // 4Eh
    DosAnswer find_next() const;                                                // 4Fh
    // The name of the last match, from the transfer area.
    std::string found_name() const;
    std::optional<uint16_t> attributes(std::string_view name) const;  // 43h get

    std::optional<uint16_t> open_read(std::string_view name) const;
    std::optional<uint16_t> create(std::string_view name) const;
    DosAnswer read(uint16_t handle, uint16_t segment, uint16_t count) const;   // AX bytes read
    DosAnswer write(uint16_t handle, uint16_t segment, uint16_t count) const;  // AX bytes written
    DosAnswer commit(uint16_t handle) const;                                   // 68h
    DosAnswer get_time(uint16_t handle) const;                                 // 57h: CX time, DX date
    DosAnswer set_time(uint16_t handle, uint16_t time, uint16_t date) const;
    DosAnswer close(uint16_t handle) const;
    DosAnswer rename(std::string_view from, std::string_view to) const;
    DosAnswer remove(std::string_view name) const;

    void select_drive(uint8_t drive) const;  // 0Eh: 0 = A
    // 08h: waits for a character, no echo; Ctrl-C ends the program through DOS.
    uint8_t read_char() const;

private:
    DosAnswer name_call(uint16_t ax, std::string_view name, uint16_t cx = 0) const;
    DosAnswer handle_call(uint16_t ax, uint16_t handle) const;
    // Read or write of `count` bytes at segment:0.
    DosAnswer transfer(uint16_t ax, uint16_t handle, uint16_t segment, uint16_t count) const;

    pc::Machine& machine_;
    InstallLayout layout_;
};

}  // namespace zun
