#pragma once
// BIOS keyboard codes as INT 16h function 00h returns them: scan code in the high byte,
// character in the low byte (00h for keys that have no character).

#include <cstdint>
#include <optional>

namespace host::bios_key {

constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kBackspace = 0x0E08;
constexpr uint16_t kTab = 0x0F09;
constexpr uint16_t kShiftTab = 0x0F00;
constexpr uint16_t kEnter = 0x1C0D;
constexpr uint16_t kUp = 0x4800;
constexpr uint16_t kDown = 0x5000;
constexpr uint16_t kLeft = 0x4B00;
constexpr uint16_t kRight = 0x4D00;
constexpr uint16_t kHome = 0x4700;
constexpr uint16_t kEnd = 0x4F00;
constexpr uint16_t kPageUp = 0x4900;
constexpr uint16_t kPageDown = 0x5100;
constexpr uint16_t kInsert = 0x5200;
constexpr uint16_t kDelete = 0x5300;
constexpr uint16_t kF1 = 0x3B00;  // F1 to F10 follow one scan code apart

constexpr uint16_t function_key(int n) { return uint16_t(kF1 + ((n - 1) << 8)); }

// Scan code of the key that types this ASCII character (20h-7Eh) on a US keyboard.
uint8_t ascii_scan_code(uint8_t ch);

// A printable ASCII character with its key's scan code.
inline uint16_t printable(uint8_t ch) { return uint16_t((ascii_scan_code(ch) << 8) | ch); }

// The key for a control byte (00h-1Fh, 7Fh) as the terminal sends it; none for Esc and
// Ctrl-C, which the decoder treats on their own.
std::optional<uint16_t> control_key(uint8_t byte);

// Alt with a letter: no character, the letter's scan code.
inline uint16_t alt_letter(uint8_t letter) { return uint16_t(ascii_scan_code(letter) << 8); }

inline bool is_letter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

}  // namespace host::bios_key
