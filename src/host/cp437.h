#pragma once
// Code page 437, the character set of PC text video memory, as Unicode.

#include <array>
#include <cstdint>
#include <optional>

namespace host {

// Every code is a glyph: 01h-1Fh and 7Fh are the PC's symbols (smileys, card suits, arrows,
// the house), never control characters. 00h shows as a blank.
const std::array<char32_t, 256>& cp437_table();

inline char32_t cp437_to_unicode(uint8_t code) { return cp437_table()[code]; }

// The code page 437 byte that shows `ch`, for text typed on the terminal; none when the
// code page has no such glyph. A blank is 20h, never 00h.
std::optional<uint8_t> unicode_to_cp437(char32_t ch);

}  // namespace host
