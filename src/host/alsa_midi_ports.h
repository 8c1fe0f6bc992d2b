#pragma once
// Host MIDI ports on the ALSA sequencer through RtMidi: one virtual client a port, named
// after the client and the port ("Zunthesis A"); the sequencer delivers each message at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/byte_ring.h"
#include "host/input_wake.h"
#include "host/midi_message_assembler.h"
#include "host/midi_ports.h"

class RtMidiIn;

namespace host {

class AlsaMidiPorts final : public HostMidiPorts {
public:
    // Opens every port, or none: on failure returns null and says why in `error`.
    static std::unique_ptr<AlsaMidiPorts> open(const MidiPortNames& names, std::string& error);
    ~AlsaMidiPorts() override;
    AlsaMidiPorts(const AlsaMidiPorts&) = delete;
    AlsaMidiPorts& operator=(const AlsaMidiPorts&) = delete;

    void send_byte(int output, uint8_t b) override;
    std::optional<uint8_t> receive_byte() override { return received_.pop(); }
    int input_wake_fd() const override { return wake_.fd(); }
    void clear_input_wake() override { wake_.clear(); }

    uint32_t dropped_input() const override { return received_.dropped(); }
    uint32_t failed_sends() const override;

private:
    struct Output;
    AlsaMidiPorts();
    static void on_input(double stamp, std::vector<unsigned char>* message, void* self);

    std::vector<std::unique_ptr<Output>> outputs_;
    std::unique_ptr<RtMidiIn> input_;
    ByteRing received_;
    InputWake wake_;
};

}  // namespace host
