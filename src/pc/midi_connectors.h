#pragma once
// The MIDI sockets of an emulated interface card or box: what stands behind them is the host's
// MIDI system (src/host) or, in tests, a capture.

#include <cstdint>
#include <optional>

#include "pc/pit.h"

namespace pc {

class MidiConnectors {
public:
    virtual ~MidiConnectors() = default;
    // One byte out of output socket `output` (0 = the first).
    virtual void send_byte(int output, uint8_t b) = 0;
    // The same, with the moment the interface sent it on the machine's clock (ns), which a
    // host that keeps time plays it at; a socket that keeps none takes it as send_byte.
    virtual void send_byte_at(int output, uint8_t b, int64_t /*stamp_ns*/) { send_byte(output, b); }
    // The next byte that arrived at the input socket, if any. A host that keeps time holds
    // each byte back until it is due.
    virtual std::optional<uint8_t> receive_byte() = 0;
    // When the next byte held back falls due (machine clock); Pit::kNever when none waits.
    virtual int64_t next_input_due_ns() const { return Pit::kNever; }
    // A descriptor that becomes readable when input arrives, so a sleeping machine wakes;
    // -1 when there is none.
    virtual int input_wake_fd() const { return -1; }
    // Clears the wake descriptor's readiness; called before the input is drained, once a
    // look at the descriptor found it readable.
    virtual void clear_input_wake() {}
};

}  // namespace pc
