#pragma once
// The whole MIDIATOR stack on a test PC: the binding, the device layer, the 8250 on COM2 and
// behind it the model of the interface, whose four sockets are captured; or, in its place, a
// scripted peer that answers as the test says (or not at all).

#include <memory>

#include "midi_midiator/midiator_device.h"
#include "midi_midiator/midiator_midi_layer.h"
#include "pc/midiator_model.h"
#include "pc/uart8250.h"
#include "support/midi_capture.h"
#include "support/midi_layer_rig.h"
#include "support/scripted_serial_line.h"

namespace zun::test {

// The binding and the device layer, configured for `model_number` on COM2 with all four
// outputs enabled, before anything is attached to the line.
struct MidiatorLayerRig : MidiLayerRig {
    explicit MidiatorLayerRig(uint8_t model_number) : MidiLayerRig(Build::key, 0x0F) {
        cfg().set_midiator_model(model_number);
    }

    MidiatorMidiLayer layer{machine, ds, received, memory_b, std::make_unique<MidiatorDevice>(machine, 0)};
};

struct MidiatorStack : MidiatorLayerRig {
    explicit MidiatorStack(uint8_t model_number)
        : MidiatorLayerRig(model_number),
          model(model_number, clock, sockets),
          uart(machine, pc::kCom2, model) {}

    pc::test::MidiCapture sockets;
    pc::MidiatorModel model;
    pc::Uart8250 uart;
};

// A peer that records every frame and answers each as a model-103 interface does until the
// test silences it.
struct ScriptedMidiatorStack : MidiatorLayerRig {
    ScriptedMidiatorStack() : MidiatorLayerRig(kModel103), uart(machine, pc::kCom2, line) {
        line.clock = &clock;
        line.answer_as(kModel103);
    }

    // Frames sent from now on get no answer, so none of them counts as sent.
    void silence() { line.answer = pc::test::ScriptedSerialLine::Answer::none; }

    pc::test::ScriptedSerialLine line;
    pc::Uart8250 uart;
};

}  // namespace zun::test
