// MIDI output of the MIDIATOR build through the device layer, the 8250 and the interface
// model into host ports on a JACK dummy server: bytes per second with every queue full and
// with two queues given more than they hold, as a per cent of what the serial line can
// carry, and the time from the pump to a receiving JACK client for a three-byte note.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "host/host_clock.h"
#include "host/midiator_host.h"
#include "jack_bench.h"
#include "midi_midiator/midiator_device.h"
#include "midi_midiator/midiator_midi_layer.h"
#include "pump_to_client_latency.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/midi_layer_rig.h"

namespace zun::test {
namespace {

struct Rig : MidiLayerRigOn<host::HostClock> {
    explicit Rig(uint8_t model) : MidiLayerRigOn(Build::key, 0x0F) {  // pulse delay 16, COM2
        ::setenv("ZUN_MIDI_API", "jack", 1);
        ::unsetenv("ZUN_COM2");
        cfg().set_midiator_model(model);
        std::string error;
        port = host::install_midiator_port(machine, cfg().com_port(), model, error);
        if (!port.ok()) return;
        layer = std::make_unique<MidiatorMidiLayer>(machine, ds, received, memory_b,
                                                    std::make_unique<MidiatorDevice>(machine, 0));
        if (layer->midi_open() != 0) return;
        for (int q = 0; q < 4; ++q) {
            const std::string name = "Zunthesis:" + std::to_string(q + 1);
            if (!receiver.ok() || !receiver.connect(name, receiver.in_name())) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // connections carry from the next cycle
        ok = true;
    }
    ~Rig() {
        if (layer) layer->midi_close();
    }

    // As the main loop does while output waits: pump, and sleep until the machine's next
    // event while the device is busy.
    void drain() {
        while (layer->unsent_counts_ored() != 0) {
            layer->midi_pump();
            if (!layer->midi_output_pending()) machine.wait_for_event();
        }
        while (layer->midi_busy() & 0x01) machine.wait_for_event();  // the last frame leaves
    }

    host::MidiatorPort port;
    std::unique_ptr<MidiatorMidiLayer> layer;
    JackMidiClient receiver{"zun-midiator-bench-receiver"};
    bool ok = false;
};

JackTestServer* server = nullptr;

std::unique_ptr<Rig> make_rig(benchmark::State& state, uint8_t model) {
    if (!server || !server->ready()) {
        state.SkipWithError("no JACK dummy server (is jackd installed?)");
        return nullptr;
    }
    auto rig = std::make_unique<Rig>(model);
    if (!rig->ok) state.SkipWithError("the MIDIATOR rig did not start");
    return rig;
}

// Note On and Off messages for each queue, three bytes each.
using MessagesPerQueue = std::array<int, 4>;

// Each iteration queues `plan` and drains the queues; a queue given more than it holds makes
// its appends wait for room.
void run_through_the_line(benchmark::State& state, const MessagesPerQueue& plan) {
    const uint8_t model = uint8_t(state.range(0));
    auto rig = make_rig(state, model);
    if (!rig || !rig->ok) return;
    rig->receiver.keep_messages(false);
    int64_t bytes = 0;
    const int64_t start_ns = rig->clock.now_ns();
    for (auto _ : state) {
        for (uint8_t q = 0; q < 4; ++q) {
            rig->layer->out_port_select = uint8_t(q << 4);
            for (int i = 0; i < plan[q]; ++i) {
                rig->layer->midi_queue_byte(uint8_t((i & 1 ? 0x80 : 0x90) | q));
                rig->layer->midi_queue_byte(uint8_t(0x30 + (i >> 1 & 0x1F)));
                rig->layer->midi_queue_byte(0x40);
            }
            bytes += 3 * plan[q];
        }
        rig->drain();
    }
    const double seconds = double(rig->clock.now_ns() - start_ns) / 1e9;
    state.SetBytesProcessed(bytes);
    const double line_limit = model == kModel114 ? 3840.0 : 3200.0;  // frames a second
    state.counters["bytes_per_s"] = benchmark::Counter(double(bytes), benchmark::Counter::kIsRate);
    state.counters["line_share_pct"] = 100.0 * double(bytes) / (seconds * line_limit);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The presence byte of the open, 80h alone, is no whole message and reaches no client.
    state.counters["bytes_lost"] = double(bytes - int64_t(rig->receiver.received_bytes()));
    state.counters["failed_sends"] = double(rig->port.midi->failed_sends());
}

// All four queues full: 255 bytes each.
void BM_FullQueuesThroughTheLine(benchmark::State& state) { run_through_the_line(state, {85, 85, 85, 85}); }
BENCHMARK(BM_FullQueuesThroughTheLine)
    ->Arg(kModel103)
    ->Arg(kModel114)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Queues 0 and 1 given twice what they hold: appends to queue 0 wait a frame each, those to
// queue 1 first wait for queue 0 to drain.
void BM_OverfullQueuesThroughTheLine(benchmark::State& state) {
    run_through_the_line(state, {170, 170, 0, 0});
}
BENCHMARK(BM_OverfullQueuesThroughTheLine)
    ->Arg(kModel103)
    ->Arg(kModel114)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PumpToClientLatency(benchmark::State& state) {
    auto rig = make_rig(state, kModel103);
    if (!rig || !rig->ok) return;
    measure_pump_to_client(state, rig->receiver, [&rig](uint8_t key, uint8_t velocity) {
        rig->layer->out_port_select = 0x20;
        rig->layer->midi_queue_byte(0x92);
        rig->layer->midi_queue_byte(key);
        rig->layer->midi_queue_byte(velocity);
        const int64_t start = rig->clock.now_ns();
        rig->drain();
        return start;
    });
}
BENCHMARK(BM_PumpToClientLatency)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zun::test

int main(int argc, char** argv) { return zun::test::run_benchmarks_with_jack(argc, argv, zun::test::server); }
