#pragma once
// Builders for the box rows of the family tables, one per kind of row, so that each table
// line reads as label, word, help line. Cell attributes are the editor's cell kinds.

#include <cstdint>

#include "modules/module_box.h"

namespace zun::box_rows {

inline constexpr uint8_t kLabelAttr = 0x06;
inline constexpr uint8_t kOutputAttr = 0x03;
inline constexpr uint8_t kConstantAttr = 0x01;
inline constexpr uint8_t kMagentaAttr = 0x05;

inline constexpr uint8_t kFrameColon = ':';
inline constexpr uint8_t kFrameDiamond = 0x04;  // ♦

constexpr uint8_t hex_digit(unsigned v) { return static_cast<uint8_t>("0123456789ABCDEF"[v & 0x0F]); }

// Output digits "00" right of the label; outputs use no record word.
constexpr BoxRow output(uint8_t label, const char* help) {
    return {{{{label, kLabelAttr}, {'0', kOutputAttr}, {'0', kOutputAttr}}}, 0, help};
}

// An unwired input showing its starting constant.
constexpr BoxRow input(uint8_t label, uint8_t word, const char* help, uint8_t value = 0) {
    return {
        {{{label, kLabelAttr}, {hex_digit(value >> 4), kConstantAttr}, {hex_digit(value), kConstantAttr}}},
        word,
        help};
}

// Cells the handler writes as a readout; the editor treats them as labels.
constexpr BoxRow readout(uint8_t label, uint8_t c1, uint8_t c2, const char* help) {
    return {{{{label, kLabelAttr}, {c1, kLabelAttr}, {c2, kLabelAttr}}}, 0, help};
}

// Magenta up and down arrows (1Eh ▲, 1Fh ▼).
constexpr BoxRow arrows(uint8_t label, uint8_t word, const char* help) {
    return {{{{label, kLabelAttr}, {0x1E, kMagentaAttr}, {0x1F, kMagentaAttr}}}, word, help};
}

// Magenta pad of two B0h (░) cells.
constexpr BoxRow pad(uint8_t label, uint8_t word, const char* help) {
    return {{{{label, kLabelAttr}, {0xB0, kMagentaAttr}, {0xB0, kMagentaAttr}}}, word, help};
}

}  // namespace zun::box_rows
