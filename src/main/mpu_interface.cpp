/*
 * Installs the MPU-401 host from the port and IRQ in the ConfigBlock and gives the Program its
 * MIDI layer; the returned object holds the host and the error text.
 */
#include "main/mpu_interface.h"

#include "host/mpu401_host.h"
#include "midi_mpu/mpu_midi_layer.h"
#include "shared/config_block.h"
#include "shared/program.h"

namespace zun {

namespace {
class Mpu401Interface final : public MidiInterface {
public:
    std::string error() const override { return error_; }
    host::Mpu401Host host;
    std::string error_;
};
}  // namespace

std::unique_ptr<MidiInterface> plug_mpu401(Program& p) {
    auto midi = std::make_unique<Mpu401Interface>();
    const ConfigBlock cfg(p.ds);
    midi->host = host::install_mpu401(p.machine, cfg.data_port(), cfg.irq_vector(), midi->error_);
    // The layer is made whatever error_ holds; the caller learns of a failure through error().
    p.midi_layer = std::make_unique<MpuMidiLayer>(p.machine, p.ds, p.received, p.memory_b);
    return midi;
}

}  // namespace zun
