#pragma once
// The MIDI sockets of the golden run's MPU-401 card: every byte the card sends, with the output
// it left by, in the order sent; and the bytes a recipe plays into its input.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "pc/midi_connectors.h"

namespace zun::test {

struct CardByte {
    int output;  // 0 = A, 1 = B
    uint8_t value;
};

class CardSockets final : public pc::MidiConnectors {
public:
    void send_byte(int output, uint8_t b) override { sent.push_back({output, b}); }
    std::optional<uint8_t> receive_byte() override {
        if (incoming.empty()) return std::nullopt;
        const uint8_t b = incoming.front();
        incoming.pop_front();
        return b;
    }

    std::vector<CardByte> sent;
    std::deque<uint8_t> incoming;
};

}  // namespace zun::test
