#pragma once
// The attribute code of the text pages: the editor and the hover help tell module cells by
// their exact attribute byte.

#include <cstdint>

namespace zun {

inline constexpr uint8_t kAttrGlyph = 0x07;  // glyph, instance character, palette entries
inline constexpr uint8_t kAttrOrder = 0x08;  // order digits, left-column readouts
inline constexpr uint8_t kAttrOutput = 0x03;
inline constexpr uint8_t kAttrSelectedOutput = 0x0B;
inline constexpr uint8_t kAttrConstant = 0x01;
inline constexpr uint8_t kAttrDraggedConstant = 0x09;
inline constexpr uint8_t kAttrWired = 0x02;
inline constexpr uint8_t kAttrShownLinks = 0x0A;
inline constexpr uint8_t kAttrMagenta = 0x05;
inline constexpr uint8_t kAttrEditedMagenta = 0x0D;
inline constexpr uint8_t kAttrLabel = 0x06;
inline constexpr uint8_t kAttrRed = 0x04;
inline constexpr uint8_t kAttrRedLit = 0x0C;
inline constexpr uint8_t kAttrArmedOrder = 0x0F;
inline constexpr uint8_t kAttrHighlight = 0x08;  // bit 3
inline constexpr uint8_t kAttrCarried = 0x80;    // bit 7

// Exactly these count as module cells; highlighted kinds other than 0Bh do not.
constexpr bool is_module_attr(uint8_t a) {
    switch (a) {
    case kAttrGlyph:
    case kAttrOrder:
    case kAttrOutput:
    case kAttrSelectedOutput:
    case kAttrConstant:
    case kAttrWired:
    case kAttrMagenta: return true;
    default: return false;
    }
}

}  // namespace zun
