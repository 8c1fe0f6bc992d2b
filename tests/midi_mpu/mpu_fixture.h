/*
 * Links the objects an MPU-401 test needs: configuration and layer share one data segment, and the
 * card is placed from that configuration. The layer is built before the constructor body writes
 * the configuration, so tests can still adjust the mask through cfg() before they call midi_open.
 */
#pragma once
// An emulated PC with an MPU-401 card whose outputs are captured, and the MPU-401 build's
// MIDI layer on it, configured as shipped with both outputs enabled.

#include <memory>
#include <vector>

#include "midi_mpu/mpu_midi_layer.h"
#include "pc/machine.h"
#include "pc/mpu401.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "support/midi_capture.h"

namespace zun::test {

struct MpuFixture {
    explicit MpuFixture(uint8_t irq_vector = 0x0A, bool card_present = true) {
        ConfigBlock cfg(ds);
        cfg.set_image(shipped_config_block(Build::mpu));
        cfg.set_irq_vector(irq_vector);
        cfg.set_output_ports(3);
        if (card_present) {
            const auto irq = pc::irq_for_vector(irq_vector);
            card = std::make_unique<pc::Mpu401>(machine, cfg.data_port(), irq, midi);
        }
        machine.io().set_write_log(true);
    }

    ConfigBlock cfg() { return ConfigBlock(ds); }
    std::vector<pc::PortWrite> writes() { return machine.io().write_log(); }
    void clear_writes() { machine.io().clear_write_log(); }
    void queue(std::initializer_list<uint8_t> bytes, uint8_t select = 0x00) {
        layer.out_port_select = select;
        for (uint8_t b : bytes) layer.midi_queue_byte(b);
    }

    // Declaration order is construction order: the machine refers to the clock, and the layer
    // takes the machine, segments and received above it.
    pc::FakeClock clock;
    pc::Machine machine{clock};
    pc::Segment ds{machine.memory(), kDataSegment};
    pc::Segment memory_b{machine.memory(), kMemoryBSegment};
    ReceivedMidi received;
    pc::test::MidiCapture midi;
    std::unique_ptr<pc::Mpu401> card;
    MpuMidiLayer layer{machine, ds, received, memory_b};
};

}  // namespace zun::test
