#pragma once
// The MPU-401 build's MIDI side on the host: an emulated PC on the host clock with the
// MPU-401 card bound to the host's JACK ports (on the server JACK_DEFAULT_SERVER names), and
// the build's MIDI layer, closed when the rig goes; a test client may listen on output A.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/host_clock.h"
#include "host/mpu401_host.h"
#include "midi_mpu/mpu_midi_layer.h"
#include "support/jack_midi_client.h"
#include "support/midi_layer_rig.h"

namespace zun::test {

struct MpuOnJack : MidiLayerRigOn<host::HostClock> {
    MpuOnJack() : MidiLayerRigOn(Build::mpu, 0x03) {
        ::setenv("ZUN_MIDI_API", "jack", 1);
        host = host::install_mpu401(machine, cfg().data_port(), cfg().irq_vector(), error);
    }
    ~MpuOnJack() { layer.midi_close(); }

    // Opens the layer and connects `listener` to output A; false when the card, the open or
    // the connection failed.
    bool open_heard_by(JackMidiClient& listener) {
        if (!host.card || layer.midi_open() != 0) return false;
        if (!listener.ok() || !listener.connect("Zunthesis:A", listener.in_name())) return false;
        // A new connection carries data from the next graph change on.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return true;
    }
    void pump_out() {
        for (int i = 0; i < 100000 && layer.midi_output_pending(); ++i) layer.midi_pump();
    }

    std::string error;
    host::Mpu401Host host;
    MpuMidiLayer layer{machine, ds, received, memory_b};
};

}  // namespace zun::test
