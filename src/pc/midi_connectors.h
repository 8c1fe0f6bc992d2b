#pragma once
// The MIDI sockets of an emulated interface card or box: what stands behind them is the host's
// MIDI system (src/host) or, in tests, a capture.

#include <cstdint>
#include <optional>

namespace pc {

class MidiConnectors {
public:
    virtual ~MidiConnectors() = default;
    // One byte out of output socket `output` (0 = the first).
    virtual void send_byte(int output, uint8_t b) = 0;
    // The next byte that arrived at the input socket, if any.
    virtual std::optional<uint8_t> receive_byte() = 0;
    // A descriptor that becomes readable when input arrives, so a sleeping machine wakes;
    // -1 when there is none.
    virtual int input_wake_fd() const { return -1; }
    // Clears the wake descriptor's readiness; called before the input is drained, once a
    // look at the descriptor found it readable.
    virtual void clear_input_wake() {}
};

}  // namespace pc
