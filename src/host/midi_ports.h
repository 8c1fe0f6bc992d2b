#pragma once
// Host MIDI ports through RtMidi: named virtual output ports and one virtual input port, which
// any synthesiser or sequencer on the machine can connect to. The ALSA sequencer by default,
// JACK when ZUN_MIDI_API=jack.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/byte_ring.h"
#include "host/midi_message_assembler.h"
#include "pc/midi_connectors.h"

class RtMidiIn;
class RtMidiOut;

namespace host {

enum class MidiApi { alsa, jack };

struct MidiPortNames {
    std::vector<std::string> outputs;
    std::string input;
};

// "Zunthesis A", "Zunthesis B" and "Zunthesis in".
MidiPortNames mpu401_port_names();
// "Zunthesis 1" to "Zunthesis 4" and "Zunthesis in".
MidiPortNames midiator_port_names();

// The API that ZUN_MIDI_API chooses, in any letter case: unset, empty or "alsa" = ALSA,
// "jack" = JACK; any other value is an error, with its text in `error`.
std::optional<MidiApi> midi_api_from_env(std::string& error);

class MidiPorts final : public pc::MidiConnectors {
public:
    // Opens every port, or none: on failure returns null and says why in `error`.
    static std::unique_ptr<MidiPorts> open(MidiApi api, const MidiPortNames& names, std::string& error);
    // The same with the API that ZUN_MIDI_API chooses.
    static std::unique_ptr<MidiPorts> open_from_env(const MidiPortNames& names, std::string& error);
    ~MidiPorts() override;
    MidiPorts(const MidiPorts&) = delete;
    MidiPorts& operator=(const MidiPorts&) = delete;

    void send_byte(int output, uint8_t b) override;
    std::optional<uint8_t> receive_byte() override { return received_.pop(); }
    int input_wake_fd() const override { return wake_fd_; }
    void clear_input_wake() override;

    // Bytes lost because the input ring was full, or messages the host refused.
    uint32_t dropped_input() const { return received_.dropped(); }
    uint32_t failed_sends() const;

private:
    struct Output;
    MidiPorts();
    static void on_input(double stamp, std::vector<unsigned char>* message, void* self);

    MidiApi api_ = MidiApi::alsa;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::unique_ptr<RtMidiIn> input_;
    ByteRing received_;
    int wake_fd_ = -1;
    std::atomic<uint32_t> wakes_{0};  // writes to wake_fd_ by the input callback
    uint32_t wakes_seen_ = 0;
};

}  // namespace host
