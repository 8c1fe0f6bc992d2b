// MIDI output of the MPU-401 build through the card and the host ports on a JACK dummy
// server: bytes per second from midi_queue_byte into RtMidi, and the time from the pump to a
// receiving JACK client.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "host/mpu401_host.h"
#include "jack_bench.h"
#include "midi_mpu/mpu_midi_layer.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/wall_clock.h"

namespace zun::test {
namespace {

struct Rig {
    Rig() {
        ::setenv("ZUN_MIDI_API", "jack", 1);
        ConfigBlock cfg(ds);
        cfg.set_image(shipped_config_block(Build::mpu));
        cfg.set_output_ports(3);
        std::string error;
        host = host::install_mpu401(machine, cfg.data_port(), cfg.irq_vector(), error);
        if (!host.card || layer.midi_open() != 0) return;
        if (!receiver.ok() || !receiver.connect("Zunthesis:A", receiver.in_name())) return;
        // A new connection carries data from the next graph change on.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ok = true;
    }
    ~Rig() { layer.midi_close(); }

    void send_note(uint8_t note, uint8_t velocity) {
        layer.out_port_select = 0;
        layer.midi_queue_byte(0x90);
        layer.midi_queue_byte(note);
        layer.midi_queue_byte(velocity);
        while (layer.midi_output_pending()) layer.midi_pump();
    }

    WallClock clock;
    pc::Machine machine{clock};
    pc::Segment ds{machine.memory(), kDataSegment};
    pc::Segment memory_b{machine.memory(), kMemoryBSegment};
    ReceivedMidi received;
    host::Mpu401Host host;
    MpuMidiLayer layer{machine, ds, received, memory_b};
    JackMidiClient receiver{"zun-bench-receiver"};
    bool ok = false;
};

// One server for the whole run: a process's JACK library keeps the server's shared memory
// mapped, so it cannot meet a second server of the same name.
JackTestServer* server = nullptr;

std::unique_ptr<Rig> make_rig(benchmark::State& state) {
    if (!server || !server->ready()) {
        state.SkipWithError("no JACK dummy server (is jackd installed?)");
        return nullptr;
    }
    auto rig = std::make_unique<Rig>();
    if (!rig->ok) state.SkipWithError("the JACK rig did not start");
    return rig;
}

void BM_QueueToRtMidiBytesPerSecond(benchmark::State& state) {
    auto rig = make_rig(state);
    if (!rig || !rig->ok) return;
    rig->receiver.keep_messages(false);
    uint8_t note = 0;
    for (auto _ : state) {
        rig->send_note(uint8_t(0x30 + (note & 0x1F)), note & 1 ? 0x40 : 0x00);
        ++note;
        // JACK takes the messages once per period; keep within what one period carries.
        if ((note & 0x3F) == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(1400));
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 3);
    state.counters["failed_sends"] = double(rig->host.ports->failed_sends());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t sent = int64_t(state.iterations()) * 3;
    state.counters["bytes_lost"] = double(sent - int64_t(rig->receiver.received_bytes()));
}
BENCHMARK(BM_QueueToRtMidiBytesPerSecond)->Unit(benchmark::kMicrosecond);

void BM_PumpToClientLatency(benchmark::State& state) {
    auto rig = make_rig(state);
    if (!rig || !rig->ok) return;
    Arrivals arrivals;
    uint8_t note = 0;
    for (auto _ : state) {
        const size_t before = rig->receiver.received().size();
        const int64_t start = rig->clock.now_ns();
        rig->send_note(uint8_t(0x30 + (note & 0x1F)), note & 1 ? 0x40 : 0x00);
        ++note;
        add_arrival(rig->receiver, before, start, arrivals);
    }
    set_latency_counters(state, std::move(arrivals));
}
BENCHMARK(BM_PumpToClientLatency)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zun::test

int main(int argc, char** argv) { return zun::test::run_benchmarks_with_jack(argc, argv, zun::test::server); }
