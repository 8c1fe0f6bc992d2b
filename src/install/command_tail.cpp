/*
 * Prepares what DOS hands a started program in its prefix: a counted command tail and two file
 * control blocks. Both functions work in place in the emulated data segment, at offsets the caller
 * chooses.
 */
#include "install/command_tail.h"

#include "install/install_layout.h"
#include "pc/dos_names.h"

namespace zun {

namespace {

constexpr uint8_t kCr = 0x0D, kBlank = ' ';
constexpr uint16_t kFcbName = 1, kFcbExtension = 9, kNameChars = 8, kExtensionChars = 3;
// With the count byte before it and the CR behind it, the longest text fills 128 bytes.
constexpr uint16_t kTailTextMax = 126;

}  // namespace

uint8_t to_dos_command_tail(const pc::Segment& data, uint16_t tail) {
    uint16_t count = 0;
    while (count < kTailTextMax) {
        const uint8_t c = data.u8(uint16_t(tail + 1 + count));
        if (c == kCr || c == 0) break;
        ++count;
    }
    // For "A" and two blanks the count falls from 3 to 1, and both blanks become CR.
    while (count > 0 && data.u8(uint16_t(tail + count)) == kBlank) {
        data.set_u8(uint16_t(tail + count), kCr);
        --count;
    }
    data.set_u8(uint16_t(tail + 1 + count), kCr);
    data.set_u8(tail, uint8_t(count));
    return uint8_t(count);
}

void parse_fcbs(const pc::Segment& data, uint16_t text, uint16_t fcbs) {
    // Both blocks are blanked first, so a text with fewer than two words still leaves well-formed
    // empty blocks.
    for (uint16_t f = 0; f < 2; ++f) {
        const uint16_t fcb = uint16_t(fcbs + f * InstallLayout::kFcbBytes);
        data.fill(fcb, InstallLayout::kFcbBytes, 0);
        data.fill(uint16_t(fcb + kFcbName), kNameChars + kExtensionChars, kBlank);
    }
    uint16_t at = text;
    auto peek = [&](uint16_t ahead = 0) { return char(pc::dos_upper(char(data.u8(uint16_t(at + ahead))))); };
    auto word_char = [](char c) { return c != char(kBlank) && c != char(kCr) && c != '\0'; };
    for (uint16_t f = 0; f < 2; ++f) {
        const uint16_t fcb = uint16_t(fcbs + f * InstallLayout::kFcbBytes);
        while (peek() == char(kBlank)) ++at;
        if (!word_char(peek())) return;
        if (peek(1) == ':') {
            // 'B' is 0x42, so "b:" stores 2.
            data.set_u8(fcb, uint8_t(peek() - 0x40));
            at = uint16_t(at + 2);
        }
        // Characters past the eighth are dropped but still consumed, so that the scan reaches the
        // dot.
        for (uint16_t n = 0; word_char(peek()) && peek() != '.'; ++at, ++n)
            if (n < kNameChars) data.set_u8(uint16_t(fcb + kFcbName + n), uint8_t(peek()));
        if (peek() == '.') ++at;
        for (uint16_t n = 0; word_char(peek()); ++at, ++n)
            if (n < kExtensionChars) data.set_u8(uint16_t(fcb + kFcbExtension + n), uint8_t(peek()));
    }
}

}  // namespace zun
