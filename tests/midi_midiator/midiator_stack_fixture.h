#pragma once
// The whole MIDIATOR stack on a test PC: the binding, the device layer, the 8250 on COM2 and
// behind it the model of the interface, whose four sockets are captured.

#include <memory>

#include "midi_midiator/midiator_device.h"
#include "midi_midiator/midiator_midi_layer.h"
#include "pc/machine.h"
#include "pc/midiator_model.h"
#include "pc/uart8250.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "support/midi_capture.h"

namespace zun::test {

struct MidiatorStack {
    explicit MidiatorStack(uint8_t model_number)
        : model(model_number, clock, sockets), uart(machine, pc::kCom2, model) {
        ConfigBlock cfg(ds);
        cfg.set_image(shipped_config_block(Build::key));
        cfg.set_output_ports(0x0F);
        cfg.set_midiator_model(model_number);
    }

    pc::FakeClock clock;
    pc::Machine machine{clock};
    pc::Segment ds{machine.memory(), kDataSegment};
    pc::Segment memory_b{machine.memory(), kMemoryBSegment};
    ReceivedMidi received;
    pc::test::MidiCapture sockets;
    pc::MidiatorModel model;
    pc::Uart8250 uart;
    MidiatorMidiLayer layer{machine, ds, received, memory_b, std::make_unique<MidiatorDevice>(machine, 0)};
};

}  // namespace zun::test
