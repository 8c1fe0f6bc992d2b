#include "shared/midi_layer.h"

#include <array>
#include <cstddef>

namespace zun {

void MidiLayer::midi_all_notes_off() {
    // Controller, value pairs after Bn; the channel offset is not applied.
    static constexpr std::array<uint8_t, 8> kResetPairs{
        0x7C, 0x00,  // omni mode off
        0x7F, 0x00,  // poly mode on
        0x79, 0x00,  // reset all controllers
        0x7B, 0x00,  // all notes off
    };
    for (uint8_t n = 0; n < 16; ++n) {
        for (std::size_t i = 0; i < kResetPairs.size(); i += 2) {
            midi_queue_all(uint8_t(0xB0 | n));
            midi_queue_all(kResetPairs[i]);
            midi_queue_all(kResetPairs[i + 1]);
        }
    }
    midi_flush();
}

}  // namespace zun
