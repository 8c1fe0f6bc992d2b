#pragma once
// The BIOS data area at 0040:0000 and the state the BIOS leaves in it after the power-on
// self test of a colour VGA PC with two serial ports.

#include <cstdint>

#include "pc/memory.h"

namespace pc {

inline constexpr uint16_t kBiosDataSegment = 0x0040;

// Offsets in the BIOS data area.
inline constexpr uint16_t kBdaCom1 = 0x0000;
inline constexpr uint16_t kBdaCom2 = 0x0002;
inline constexpr uint16_t kBdaEquipment = 0x0010;
inline constexpr uint16_t kBdaMemoryKb = 0x0013;
inline constexpr uint16_t kBdaKeyboardHead = 0x001A;
inline constexpr uint16_t kBdaKeyboardTail = 0x001C;
inline constexpr uint16_t kBdaKeyboardBuffer = 0x001E;  // 16 words
inline constexpr uint16_t kBdaVideoMode = 0x0049;
inline constexpr uint16_t kBdaColumns = 0x004A;
inline constexpr uint16_t kBdaPageSize = 0x004C;
inline constexpr uint16_t kBdaPageStart = 0x004E;
inline constexpr uint16_t kBdaCursorPositions = 0x0050;  // 8 words, column low, row high
inline constexpr uint16_t kBdaCursorShape = 0x0060;
inline constexpr uint16_t kBdaActivePage = 0x0062;
inline constexpr uint16_t kBdaCrtcPort = 0x0063;
inline constexpr uint16_t kBdaTickCount = 0x006C;  // 32 bits
inline constexpr uint16_t kBdaMidnight = 0x0070;
inline constexpr uint16_t kBdaKeyboardStart = 0x0080;
inline constexpr uint16_t kBdaKeyboardEnd = 0x0082;
inline constexpr uint16_t kBdaRows = 0x0084;  // rows minus one

// Ticks of the 18.2 Hz timer in 24 hours.
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

void init_bios_data(Memory& memory);

}  // namespace pc
