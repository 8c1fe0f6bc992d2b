#pragma once
// The rows of ApSettings that more than one layer reads or writes. The byte of row r at
// autoprogrammer index i lies at r x 100h + i; a row of a module type is its first row plus
// the instance number.

#include <cstdint>

namespace zun {

namespace ap_rows {
// The rhythm clock of work page q (1-7) is in row + q of each.
inline constexpr uint8_t rhythm_page_address = 0x20;
inline constexpr uint8_t rhythm_tempo = 0x30;
inline constexpr uint8_t rhythm_upper = 0x40;
inline constexpr uint8_t rhythm_offset = 0x50;
// noteo's transpose and note-disable rows; bit 4 of rows 71h-77h is also the direction of the
// rhythm clocks of pages 1-7.
inline constexpr uint8_t noteo_transpose = 0x60;
inline constexpr uint8_t noteo_disable = 0x70;
inline constexpr uint8_t rhythm_direction = noteo_disable;
inline constexpr uint8_t chanz = 0x80;
inline constexpr uint8_t noteo2_transpose = 0xA0;
inline constexpr uint8_t noteo2_disable = 0xB0;
// The two mute words, inverted, low byte first: set A in rows E0h-E1h, set B in E2h-E3h.
inline constexpr uint8_t mute_words = 0xE0;
}  // namespace ap_rows

inline constexpr uint8_t kApRhythmDownBit = 0x10;  // in the rhythm_direction rows

// A row's first byte, at index 0.
inline constexpr uint16_t ap_bank(uint8_t row) { return uint16_t(row << 8); }

}  // namespace zun
