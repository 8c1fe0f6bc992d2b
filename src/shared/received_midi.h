#pragma once
// What the MIDI input has received: real-time counts, the last program and controller values,
// and the system-exclusive recorder. Filled by midi_parse_input, the same in both builds.

#include <array>
#include <cstdint>

#include "pc/memory.h"

namespace zun {

// Indexes of rx_realtime_counts.
inline constexpr int kRxClock = 0;     // F8h
inline constexpr int kRxStop = 1;      // FCh
inline constexpr int kRxStart = 2;     // FAh
inline constexpr int kRxContinue = 3;  // FBh

// Values of rx_state.
inline constexpr uint8_t kRxIdle = 0x00;
inline constexpr uint8_t kRxProgram = 0xC0;
inline constexpr uint8_t kRxControl = 0xB0;
inline constexpr uint8_t kRxSysex = 0xF0;

// The input interrupt writes these at poll points while the main flow reads them; each
// reader takes a field with one access, so no lock is needed.
struct ReceivedMidi {
    std::array<uint8_t, 4> rx_realtime_counts{};  // clock, stop, start, continue; modulo 256
    std::array<uint8_t, 16> rx_program_table{};
    std::array<uint8_t, 2048> rx_controller_table{};  // controller * 16 + channel
    uint16_t sysex_rx_pointer = 0;                    // offset in MemoryB
    uint8_t sysex_rx_enable = 0;
    uint8_t last_input_port = 0;
    uint8_t input_port_mask = 3;
    uint8_t rx_state = kRxIdle;
    uint8_t rx_channel = 0;
    uint8_t rx_controller = 0;
    uint8_t rx_phase = 0;
};

// Parses one byte received on input port 1; system-exclusive bytes go to memory_b.
void midi_parse_input(ReceivedMidi& rx, pc::Segment memory_b, uint8_t b);

}  // namespace zun
