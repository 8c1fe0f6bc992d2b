#pragma once
// MIDI connectors for tests: what the card sends, per output, with the stamp of each byte,
// and input bytes to deliver, each at once or, with a clock, once its due time has come.

#include <array>
#include <deque>
#include <vector>

#include "pc/clock.h"
#include "pc/midi_connectors.h"

namespace pc::test {

class MidiCapture final : public MidiConnectors {
public:
    void send_byte(int output, uint8_t b) override { sent[size_t(output)].push_back(b); }
    void send_byte_at(int output, uint8_t b, int64_t stamp_ns) override {
        stamps[size_t(output)].push_back(stamp_ns);
        send_byte(output, b);
    }
    std::optional<uint8_t> receive_byte() override {
        if (incoming.empty()) return std::nullopt;
        if (clock && !incoming_due.empty() && incoming_due.front() > clock->now_ns()) return std::nullopt;
        const uint8_t b = incoming.front();
        incoming.pop_front();
        if (!incoming_due.empty()) incoming_due.pop_front();
        return b;
    }
    int64_t next_input_due_ns() const override {
        if (incoming.empty()) return Pit::kNever;
        // Bytes without due times come as soon as they are asked for, with no time of their own.
        return incoming_due.empty() ? Pit::kNever : incoming_due.front();
    }

    int input_wake_fd() const override { return wake_fd; }
    void clear_input_wake() override { ++wake_clears; }

    std::array<std::vector<uint8_t>, 4> sent;  // enough for either interface
    std::array<std::vector<int64_t>, 4> stamps;
    std::deque<uint8_t> incoming;
    std::deque<int64_t> incoming_due;  // kept index for index with incoming, when used
    Clock* clock = nullptr;            // with incoming_due: bytes wait until they are due
    int wake_fd = -1;                  // a descriptor the machine watches for input, if set
    int wake_clears = 0;
};

}  // namespace pc::test
