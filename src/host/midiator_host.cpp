/*
 * Puts a UART on the machine and connects it to a tty when the COM port's variable names one, else
 * to a modelled box on host MIDI ports. What stands behind the UART is built first, because the
 * UART is constructed on a reference to it. A null `uart` in the result tells the caller of a
 * failure.
 */
#include "host/midiator_host.h"

#include <cstdlib>
#include <stdexcept>

#include "host/tty_serial_line.h"
#include "pc/midiator_model.h"

namespace host {

std::string midiator_tty_variable(const pc::ComPort& port) {
    return port.base == pc::kCom1.base ? "ZUN_COM1" : "ZUN_COM2";
}

MidiatorPort install_midiator_port(pc::Machine& machine, uint8_t com_number, uint8_t model,
                                   std::string& error) {
    const pc::ComPort com = com_number == 1 ? pc::kCom1 : pc::kCom2;
    const std::string variable = midiator_tty_variable(com);
    MidiatorPort port;
    const char* tty = std::getenv(variable.c_str());
    // A variable set to an empty string counts as unset and selects the model.
    if (tty && *tty) {
        port.line = TtySerialLine::open(tty, pc::midiator_model_info(model).format, error);
        if (!port.line) {
            error = variable + ": " + error;
            return port;
        }
    } else {
        port.midi = open_midi_ports_from_env(midiator_port_names(), error);
        if (!port.midi) return port;
        port.line = std::make_unique<pc::MidiatorModel>(model, machine.clock(), *port.midi);
    }
    try {
        port.uart = std::make_unique<pc::Uart8250>(machine, com, *port.line);
    } catch (const std::invalid_argument& e) {
        error = std::string("serial port: ") + e.what();  // the range holds another device
        // The line goes before the ports, since the model was built on them.
        port.line.reset();
        port.midi.reset();
    }
    return port;
}

}  // namespace host
