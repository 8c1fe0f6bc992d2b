#pragma once
// Strings and results that DOS services pass through the caller's memory and registers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/memory.h"
#include "pc/regs.h"

namespace pc {

// DOS paths are at most this long, the terminating zero included.
inline constexpr uint16_t kDosPathBytes = 128;

// The zero-terminated text at segment:offset; nothing when no zero comes within `max` bytes.
std::optional<std::string> read_asciiz(const Memory& memory, uint16_t segment, uint16_t offset,
                                       uint16_t max = kDosPathBytes);
// Writes the text and a zero byte, wrapping within the segment.
void write_asciiz(Memory& memory, uint16_t segment, uint16_t offset, std::string_view text);

// Success: carry clear. Failure: carry set and AX = the DOS error code.
inline void dos_ok(Regs& regs) { regs.set_carry(false); }
inline void dos_fail(Regs& regs, uint16_t error) {
    regs.ax = error;
    regs.set_carry(true);
}

}  // namespace pc
