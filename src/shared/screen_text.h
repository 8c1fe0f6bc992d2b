#pragma once
// Writing characters and digits into the text pages of video memory.

#include <array>
#include <cstdint>

#include "pc/memory.h"
#include "pc/pc_constants.h"

namespace zun {

inline constexpr uint16_t cell_offset(int row, int column) {
    return uint16_t(pc::kTextRowBytes * row + 2 * column);
}

inline constexpr char hex_digit(uint8_t v) { return "0123456789ABCDEF"[v & 15]; }

// A byte as two upper-case hexadecimal characters, high digit first.
inline constexpr std::array<char, 2> hex_pair(uint8_t v) {
    return {hex_digit(uint8_t(v >> 4)), hex_digit(v)};
}

class TextPage {
public:
    TextPage(pc::Memory& memory, uint16_t segment) : seg_(memory, segment) {}

    uint8_t ch(uint16_t cell) const { return seg_.u8(cell); }
    uint8_t attr(uint16_t cell) const { return seg_.u8(uint16_t(cell + 1)); }
    void set_ch(uint16_t cell, uint8_t c) const { seg_.set_u8(cell, c); }
    void set_attr(uint16_t cell, uint8_t a) const { seg_.set_u8(uint16_t(cell + 1), a); }
    void set_cell(uint16_t cell, uint8_t c, uint8_t a) const {
        set_ch(cell, c);
        set_attr(cell, a);
    }
    // Sets or clears the highlight bit 3 of a cell's attribute.
    void set_highlight(uint16_t cell, bool on) const {
        set_attr(cell, uint8_t(on ? attr(cell) | 0x08 : attr(cell) & ~0x08));
    }
    void put_hex(uint16_t cell, uint8_t v) const {
        const auto d = hex_pair(v);
        set_ch(cell, uint8_t(d[0]));
        set_ch(uint16_t(cell + 2), uint8_t(d[1]));
    }
    // show_decimal_word: the value modulo 1000 as three digits, attribute 08h.
    void show_decimal_word(uint16_t cell, uint16_t value) const {
        value %= 1000;
        const uint8_t digits[3] = {uint8_t('0' + value / 100), uint8_t('0' + value / 10 % 10),
                                   uint8_t('0' + value % 10)};
        for (int i = 0; i < 3; ++i) set_cell(uint16_t(cell + 2 * i), digits[i], 0x08);
    }

private:
    pc::Segment seg_;
};

}  // namespace zun
