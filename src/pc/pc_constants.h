#pragma once
// The numbers of the emulated PC that programs know it by: interrupt numbers, I/O ports and
// where video memory's text pages are.

#include <cstdint>

namespace pc {

// Interrupts.
inline constexpr uint8_t kTimerInterrupt = 0x08;  // IRQ 0
inline constexpr uint8_t kVideoInterrupt = 0x10;
inline constexpr uint8_t kKeyboardInterrupt = 0x16;
inline constexpr uint8_t kUserTimerInterrupt = 0x1C;
inline constexpr uint8_t kDosInterrupt = 0x21;
inline constexpr uint8_t kBreakInterrupt = 0x23;
inline constexpr uint8_t kCriticalErrorInterrupt = 0x24;
inline constexpr uint8_t kMouseInterrupt = 0x33;

// The interrupt controllers: the master at 20h/21h, the slave at A0h/A1h.
inline constexpr uint16_t kPicMasterCommand = 0x20;
inline constexpr uint16_t kPicMasterMask = 0x21;
inline constexpr uint16_t kPicSlaveCommand = 0xA0;
inline constexpr uint16_t kPicSlaveMask = 0xA1;
inline constexpr uint8_t kPicEndOfInterrupt = 0x20;  // non-specific

// The interval timer's channels 0 and 2 and its command port; port B with the speaker gate.
inline constexpr uint16_t kPitChannel0Port = 0x40;
inline constexpr uint16_t kPitChannel2Port = 0x42;
inline constexpr uint16_t kPitCommandPort = 0x43;
inline constexpr uint16_t kSpeakerPort = 0x61;

// Colour text memory: eight pages 4096 bytes apart, page p at segment B800h + 100h x p.
inline constexpr uint8_t kTextPages = 8;
inline constexpr uint16_t kTextSegment = 0xB800;
inline constexpr uint16_t kTextPageBytes = 0x1000;
inline constexpr uint16_t kTextPageParagraphs = kTextPageBytes / 16;
// A page's cells: 25 rows of 80, each a character byte and an attribute byte, from offset 0;
// the rest of its 4096 bytes is no cell.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextRowBytes = 2 * kTextColumns;
inline constexpr uint16_t kTextCells = kTextColumns * kTextRows;
inline constexpr uint16_t kTextCellBytes = 2 * kTextCells;

}  // namespace pc
