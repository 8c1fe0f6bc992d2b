#include "main/midiator_interface.h"

#include "host/midiator_host.h"
#include "midi_midiator/midiator_device.h"
#include "midi_midiator/midiator_midi_layer.h"
#include "shared/config_block.h"
#include "shared/program.h"

namespace zun {

namespace {

// One round of the select-pulse delay loop, about what it took on the PCs whose speed the
// shipped count was chosen for; a real interface needs the pulses to last that long.
constexpr int64_t kPulseRoundNs = 1000;

class MidiatorInterface final : public MidiInterface {
public:
    std::string error() const override { return error_; }
    host::MidiatorPort port;
    std::string error_;
};

}  // namespace

std::unique_ptr<MidiInterface> plug_midiator(Program& p) {
    auto midi = std::make_unique<MidiatorInterface>();
    const ConfigBlock cfg(p.ds);
    // With no output enabled the layer is never opened: neither a tty nor a host MIDI port
    // is taken. Without a port the layer's open finds no serial port and fails.
    if (cfg.output_ports() != 0)
        midi->port =
            host::install_midiator_port(p.machine, cfg.com_port(), cfg.midiator_model(), midi->error_);
    const int64_t round_ns = midi->port.ok() && midi->port.uart->real_time_line() ? kPulseRoundNs : 0;
    p.midi_layer = std::make_unique<MidiatorMidiLayer>(p.machine, p.ds, p.received, p.memory_b,
                                                       std::make_unique<MidiatorDevice>(p.machine, round_ns));
    return midi;
}

}  // namespace zun
