#pragma once
// MIDI connectors for tests: what the card sends, per output, and input bytes to deliver.

#include <array>
#include <deque>
#include <vector>

#include "pc/midi_connectors.h"

namespace pc::test {

class MidiCapture final : public MidiConnectors {
public:
    void send_byte(int output, uint8_t b) override { sent[size_t(output)].push_back(b); }
    std::optional<uint8_t> receive_byte() override {
        if (incoming.empty()) return std::nullopt;
        const uint8_t b = incoming.front();
        incoming.pop_front();
        return b;
    }

    int input_wake_fd() const override { return wake_fd; }
    void clear_input_wake() override { ++wake_clears; }

    std::array<std::vector<uint8_t>, 4> sent;  // enough for either interface
    std::deque<uint8_t> incoming;
    int wake_fd = -1;  // a descriptor the machine watches for input, if set
    int wake_clears = 0;
};

}  // namespace pc::test
