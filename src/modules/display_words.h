#pragma once
// The record words of the display readout and meter modules, named once for the handlers
// and the box rows.

#include <cstdint>

namespace zun {

struct GoutWord {
    enum : uint8_t { bit0 = 1, bit1, bit2, bit3, bit4, bit5, bit6, bit7 };
};
// gatel, decin, decim and noter show one value.
struct ReadoutWord {
    enum : uint8_t { value = 1 };
};
using GatelWord = ReadoutWord;
using DecinWord = ReadoutWord;
using DecimWord = ReadoutWord;
using NoterWord = ReadoutWord;
// imeter divides by its scale, emeter multiplies.
struct MeterWord {
    enum : uint8_t { left = 1, right, scale };
};
using ImeterWord = MeterWord;
using EmeterWord = MeterWord;

}  // namespace zun
