/*
 * Copies zero-terminated text out of and into emulated memory, with offsets that wrap from FFFFh
 * to 0 within the segment.
 */
#include "pc/dos_memory.h"

namespace pc {

std::optional<std::string> read_asciiz(const Memory& memory, uint16_t segment, uint16_t offset,
                                       uint16_t max) {
    std::string out;
    // The zero counts towards max: with 128, the text has at most 127 characters.
    for (uint16_t i = 0; i < max; ++i) {
        const char c = char(memory.read8(linear(segment, uint16_t(offset + i))));
        if (c == '\0') return out;
        out += c;
    }
    return std::nullopt;
}

void write_asciiz(Memory& memory, uint16_t segment, uint16_t offset, std::string_view text) {
    uint16_t at = offset;
    for (char c : text) memory.write8(linear(segment, at++), uint8_t(c));
    memory.write8(linear(segment, at), 0);
}

}  // namespace pc
