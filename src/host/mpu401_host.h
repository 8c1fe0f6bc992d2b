#pragma once
// The MPU-401 card of the emulated PC with its outputs and input on host MIDI ports. Without a
// host MIDI system there is no card: its ports read FFh, as on a PC without one.

#include <cstdint>
#include <memory>
#include <string>

#include "host/midi_ports.h"
#include "pc/machine.h"
#include "pc/mpu401.h"

namespace host {

struct Mpu401Host {
    std::unique_ptr<HostMidiPorts> ports;
    std::unique_ptr<pc::Mpu401> card;
};

// Puts the card at `base` with the IRQ line of `irq_vector`, its outputs and input on the
// ports "A", "B" and "in" of the API that ZUN_MIDI_API names (see midi_ports.h).
// When the host ports cannot be opened, no card is installed and `error` says why.
// The result must not outlive the machine.
Mpu401Host install_mpu401(pc::Machine& machine, uint16_t base, uint8_t irq_vector, std::string& error);

}  // namespace host
