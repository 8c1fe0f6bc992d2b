#pragma once
// The MIDIATOR build's MIDI layer on a fake device layer, configured as the setup utility
// leaves it with all four outputs enabled.

#include <memory>

#include "midi_midiator/fake_midiator_device.h"
#include "midi_midiator/midiator_midi_layer.h"
#include "support/midi_layer_rig.h"

namespace zun::test {

struct BindingFixture : MidiLayerRig {
    BindingFixture() : MidiLayerRig(Build::key, 0x0F) { cfg().set_midiator_model(0x67); }

    void queue(std::initializer_list<uint8_t> bytes, uint8_t select) {
        layer.out_port_select = select;
        for (uint8_t b : bytes) layer.midi_queue_byte(b);
    }
    void pumps(int n) {
        for (int i = 0; i < n; ++i) layer.midi_pump();
    }

    FakeMidiatorDevice* device = new FakeMidiatorDevice;
    MidiatorMidiLayer layer{machine, ds, received, memory_b, std::unique_ptr<MidiatorDeviceLayer>(device)};
};

}  // namespace zun::test
