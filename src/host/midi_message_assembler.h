#pragma once
// Turns the byte stream that a program writes to a MIDI interface into whole messages, as host
// MIDI systems want them: channel and system-common messages by the length their status byte
// gives, system exclusive up to F7h, real-time bytes at once, also inside another message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class MidiMessageAssembler {
public:
    using Sink = std::function<void(const uint8_t* bytes, size_t count)>;
    // Longer system-exclusive messages leave in pieces of this size, the first starting with
    // F0h and the last ending with F7h, so no host buffer has to hold a whole dump.
    static constexpr size_t kSysexPiece = 1024;

    explicit MidiMessageAssembler(Sink sink) : sink_(std::move(sink)) {}

    void put(uint8_t b);

private:
    void put_status(uint8_t b);
    void put_data(uint8_t b);
    void end_sysex();
    void emit();

    Sink sink_;
    std::vector<uint8_t> message_;
    size_t expected_ = 0;  // length of the message being collected, 0 = none
    uint8_t running_ = 0;  // channel status that data bytes without a status continue
    bool in_sysex_ = false;
};

// Length of the message a status byte starts, 0 for system exclusive and undefined bytes.
size_t midi_message_length(uint8_t status);

}  // namespace host
