#pragma once
// An emulated PC with an MPU-401 card whose outputs are captured, and the MPU-401 build's
// MIDI layer on it, configured as shipped with both outputs enabled.

#include <memory>
#include <vector>

#include "midi_mpu/mpu_midi_layer.h"
#include "pc/mpu401.h"
#include "support/midi_capture.h"
#include "support/midi_layer_rig.h"

namespace zun::test {

struct MpuFixture : MidiLayerRig {
    explicit MpuFixture(uint8_t irq_vector = 0x0A, bool card_present = true)
        : MidiLayerRig(Build::mpu, 0x03) {
        cfg().set_irq_vector(irq_vector);
        if (card_present) {
            const auto irq = pc::irq_for_vector(irq_vector);
            card = std::make_unique<pc::Mpu401>(machine, cfg().data_port(), irq, midi);
        }
        machine.io().set_write_log(true);
    }

    std::vector<pc::PortWrite> writes() { return machine.io().write_log(); }
    void clear_writes() { machine.io().clear_write_log(); }
    void queue(std::initializer_list<uint8_t> bytes, uint8_t select = 0x00) {
        layer.out_port_select = select;
        for (uint8_t b : bytes) layer.midi_queue_byte(b);
    }

    pc::test::MidiCapture midi;
    std::unique_ptr<pc::Mpu401> card;
    MpuMidiLayer layer{machine, ds, received, memory_b};
};

}  // namespace zun::test
