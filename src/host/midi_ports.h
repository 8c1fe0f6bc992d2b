#pragma once
// Host MIDI ports: named output ports and one input port, which any synthesiser or sequencer
// on the machine can connect to. The ALSA sequencer (through RtMidi: one client a port,
// delivered at once), or JACK (through libjack: one client with every port, each message at
// its own frame).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/midi_connectors.h"

namespace host {

// alsa_or_jack: ALSA, or a JACK server that runs when the ALSA sequencer cannot be opened.
enum class MidiApi { alsa, jack, alsa_or_jack };

struct MidiPortNames {
    std::string client;  // JACK's client; on ALSA each port's name starts with it
    std::vector<std::string> outputs;
    std::string input;
};

// Client "Zunthesis" with "A", "B" and "in" (on ALSA "Zunthesis A", "Zunthesis B" and
// "Zunthesis in").
MidiPortNames mpu401_port_names();
// Client "Zunthesis" with "1" to "4" and "in".
MidiPortNames midiator_port_names();

// The API that ZUN_MIDI_API chooses, in any letter case: unset or empty = alsa_or_jack,
// "alsa" = ALSA, "jack" = JACK; any other value is an error, with its text in `error`.
std::optional<MidiApi> midi_api_from_env(std::string& error);

class HostMidiPorts : public pc::MidiConnectors {
public:
    // Bytes or messages lost on the way in because a ring was full.
    virtual uint32_t dropped_input() const = 0;
    // Messages the host refused or that found no room on the way out.
    virtual uint32_t failed_sends() const = 0;
};

// Opens every port, or none: on failure returns null and says why in `error`. With
// alsa_or_jack, the log says when JACK is used.
std::unique_ptr<HostMidiPorts> open_midi_ports(MidiApi api, const MidiPortNames& names, std::string& error);
// The same with the API that ZUN_MIDI_API chooses.
std::unique_ptr<HostMidiPorts> open_midi_ports_from_env(const MidiPortNames& names, std::string& error);

}  // namespace host
