#pragma once
// What a MIDI layer under test stands on: an emulated PC on the clock it is given (the unit
// tests' fake one, or the host's), the data segment holding the ConfigBlock of a build as
// shipped with the chosen outputs enabled, MemoryB, and the received-MIDI state. The layer,
// and whatever sits behind it, are the test's own.

#include <cstdint>

#include "pc/clock.h"
#include "pc/machine.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "shared/received_midi.h"

namespace zun::test {

template <class RigClock>
struct MidiLayerRigOn {
    MidiLayerRigOn(Build build, uint8_t output_ports) {
        cfg().set_image(shipped_config_block(build));
        cfg().set_output_ports(output_ports);
    }

    ConfigBlock cfg() { return ConfigBlock(ds); }

    RigClock clock;
    pc::Machine machine{clock};
    pc::Segment ds{machine.memory(), kDataSegment};
    pc::Segment memory_b{machine.memory(), kMemoryBSegment};
    ReceivedMidi received;
};

using MidiLayerRig = MidiLayerRigOn<pc::FakeClock>;

}  // namespace zun::test
