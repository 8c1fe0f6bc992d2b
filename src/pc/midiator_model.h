#pragma once
// The MIDIATOR serial MIDI interface as a peer of a COM port, in the model a user sets the
// box up as: it decodes the select pulses (each rising edge of DTR clocks in RTS), keeps the
// output port and, on the 7-bit models, the bit 7 the pulses carry, passes each byte to its
// output socket, stamped with the end of its frame, and answers each frame on the
// modem-status lines. Bytes from its input socket come back as received frames, on the
// 7-bit models with bit 7 on DCD.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/clock.h"
#include "pc/midi_connectors.h"
#include "pc/serial_line.h"
#include "pc/serial_line_events.h"

namespace pc {

// The ConfigBlock's model byte holds the model number in decimal.
inline constexpr uint8_t kMidiatorModel101 = 101;
inline constexpr uint8_t kMidiatorModel102 = 102;
inline constexpr uint8_t kMidiatorModel103 = 103;  // also 124
inline constexpr uint8_t kMidiatorModel114 = 114;
inline constexpr int kMidiatorOutputs = 4;

// Rule A: three pulses (status flag, port bit 1, port bit 0) or none; rule B: one pulse
// (port bit 0, a status byte follows), three as rule A, or none; rule C: two pulses (port
// bit 1, port bit 0) or none, with bit 7 in the frame itself.
enum class MidiatorRule : uint8_t { a, b, c };

struct MidiatorModelInfo {
    MidiatorRule rule;
    SerialFormat format;  // the line the box listens on
    int outputs;          // sockets its select pulses can reach
};

// 101 is rule B, 114 rule C; 102, 103, none and any other value are rule A.
MidiatorModelInfo midiator_model_info(uint8_t model);

struct MidiatorSelect {
    int port;
    bool status;  // bit 7 of the byte that follows (rules A and B)
    friend bool operator==(const MidiatorSelect&, const MidiatorSelect&) = default;
};

// Where the next frame goes, given the bits clocked in since the last one (oldest first)
// and the port it would go to without pulses. The box shifts the bits into a select
// register as wide as its rule's pulses; rule B also counts them, as one pulse alone says
// "status byte to port bit 0".
MidiatorSelect decode_select_pulses(MidiatorRule rule, std::span<const int> bits, int port);

// The box's answer to a frame leaving the PC from `start_ns` to `end_ns`. Rules A and B:
// RI on while it is sent, off at its end (the trailing edge interrupts). Rule C: CTS and
// DSR off while it is sent, CTS on at its end, DSR on once that change has been read.
void schedule_midiator_answer(SerialLineEvents& events, MidiatorRule rule, int64_t start_ns, int64_t end_ns);
// The modem inputs while the box waits for a byte.
uint8_t midiator_idle_lines(MidiatorRule rule);

class MidiatorModel final : public SerialLine {
public:
    // Select pulses that no frame followed within this time are forgotten, as the DTR
    // edge when the port is first programmed.
    static constexpr int64_t kSelectWindowNs = 5'000'000;

    // `connectors` has four outputs and one input. Both must outlive the model.
    MidiatorModel(uint8_t model, Clock& clock, MidiConnectors& connectors);

    void attach(SerialPort* port) override;
    void set_format(const SerialFormat& format) override;
    void set_control_lines(bool dtr, bool rts) override;
    void transmit(uint8_t data, int64_t start_ns, int64_t end_ns) override;
    void poll(int64_t now_ns, bool woken) override;
    // The line's next change, or the next input byte due once the PC can take a frame.
    int64_t next_deadline_ns() override;
    int wake_fd() const override { return connectors_.input_wake_fd(); }

    const MidiatorModelInfo& info() const { return info_; }
    int output_port() const { return port_; }
    // Frames sent in a format the box does not listen on: they never reach a socket.
    uint64_t garbled_frames() const { return garbled_; }

private:
    struct Clocked {
        int bit;
        int64_t at_ns;
    };
    void start_receiving(int64_t now_ns);

    MidiatorModelInfo info_;
    Clock& clock_;
    MidiConnectors& connectors_;
    SerialPort* port_side_ = nullptr;
    SerialLineEvents events_;
    bool format_ok_ = false;
    bool dtr_ = false;
    std::vector<Clocked> clocked_;
    int port_ = 0;
    int64_t receive_free_ns_ = 0;  // when the box may start the next frame to the PC
    uint64_t garbled_ = 0;
};

}  // namespace pc
