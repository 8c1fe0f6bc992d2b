#pragma once
// The COM port of the MIDIATOR build: an 8250 UART on the machine with, behind it, either a
// real serial port (ZUN_COM1 or ZUN_COM2 names its tty) or the model of the MIDIATOR box
// with its four outputs and its input on host MIDI ports "1" to "4" and "in" (see
// midi_ports.h).
//
// For the MIDIATOR MIDI layer: call install_midiator_port with cfg_com_port and
// cfg_midiator_model when the layer opens, keep the result while it is open, and fail the
// open when ok() is false, reporting `error`. The device layer then reaches the UART only
// through its ports and IRQ. uart->real_time_line() tells whether a tty stands behind it:
// then each round of the select-pulse delay must last 1 us of host time; the model needs
// no real wait.

#include <cstdint>
#include <memory>
#include <string>

#include "host/midi_ports.h"
#include "pc/machine.h"
#include "pc/serial_line.h"
#include "pc/uart8250.h"

namespace host {

struct MidiatorPort {
    // Destroyed in reverse: the UART lets go of its line before the line goes.
    std::unique_ptr<HostMidiPorts> midi;  // the model's sockets; none with a tty
    std::unique_ptr<pc::SerialLine> line;
    std::unique_ptr<pc::Uart8250> uart;

    bool ok() const { return uart != nullptr; }
};

// The environment variable that names the tty of a COM port: "ZUN_COM1" or "ZUN_COM2".
std::string midiator_tty_variable(const pc::ComPort& port);

// COM1 when `com_number` is 1 and COM2 for any other value, as the device layer selects;
// `model` is the ConfigBlock's model byte. On failure nothing is installed and `error`
// says why (the tty cannot be opened or programmed, or the host MIDI ports cannot be
// opened). The result must not outlive the machine.
MidiatorPort install_midiator_port(pc::Machine& machine, uint8_t com_number, uint8_t model,
                                   std::string& error);

}  // namespace host
