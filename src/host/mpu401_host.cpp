/*
 * Opens the host MIDI ports first and then builds the card on them; when either step fails, the
 * result holds neither.
 */
#include "host/mpu401_host.h"

#include <stdexcept>

namespace host {

Mpu401Host install_mpu401(pc::Machine& machine, uint16_t base, uint8_t irq_vector, std::string& error) {
    Mpu401Host host;
    host.ports = open_midi_ports_from_env(mpu401_port_names(), error);
    if (!host.ports) return host;
    try {
        host.card = std::make_unique<pc::Mpu401>(machine, base, pc::irq_for_vector(irq_vector), *host.ports);
    } catch (const std::invalid_argument& e) {
        error = std::string("MPU-401 ports: ") + e.what();  // the range holds another device
        // Without a card nothing uses the ports, so they are given up too.
        host.ports.reset();
    }
    return host;
}

}  // namespace host
