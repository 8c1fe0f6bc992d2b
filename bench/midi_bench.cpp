// MIDI output of the MPU-401 build through the card and the host ports on a JACK dummy
// server (ZUN_BENCH_JACK_PERIOD frames a period, 64 by default): bytes per second from
// midi_queue_byte into the host ports, the time from the pump to a receiving JACK client,
// and how well a sender on time keeps its onsets: notes sent by a machine that wakes for
// each at its deadline, 247.04 ms apart (eighths at tempo 78h), heard at their frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "jack_bench.h"
#include "lateness_counters.h"
#include "pump_to_client_latency.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/mpu_on_jack.h"

namespace zun::test {
namespace {

// The MPU-401 rig with a receiver on output A.
struct Rig : MpuOnJack {
    Rig() { ok = open_heard_by(receiver); }

    void send_note(uint8_t note, uint8_t velocity) {
        layer.out_port_select = 0;
        layer.midi_queue_byte(0x90);
        layer.midi_queue_byte(note);
        layer.midi_queue_byte(velocity);
        pump_out();
    }
    // As the main loop does when nothing is due before `deadline_ns`.
    void wait_until(int64_t deadline_ns) {
        while (clock.now_ns() < deadline_ns) machine.wait_for_event(deadline_ns);
    }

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
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int64_t sent = int64_t(state.iterations()) * 3;
    state.counters["bytes_lost"] = double(sent - int64_t(rig->receiver.received_bytes()));
}
BENCHMARK(BM_QueueToRtMidiBytesPerSecond)->Unit(benchmark::kMicrosecond);

void BM_PumpToClientLatency(benchmark::State& state) {
    auto rig = make_rig(state);
    if (!rig || !rig->ok) return;
    measure_pump_to_client(state, rig->receiver, [&rig](uint8_t key, uint8_t velocity) {
        const int64_t start = rig->clock.now_ns();
        rig->send_note(key, velocity);
        return start;
    });
}
BENCHMARK(BM_PumpToClientLatency)->Iterations(1000)->Unit(benchmark::kMillisecond);

// Onsets 247.04 ms apart: the standard deviation and the largest deviation of their spacing
// (arrival frames taken to time by the server's clock estimate of the moment) from that,
// and the latency from each note's stamp (the deadline it was sent at) to the frame it
// arrived at, in frames and in microseconds. Runs that saw an xrun are counted.
void BM_OnsetSpacing(benchmark::State& state) {
    auto rig = make_rig(state);
    if (!rig || !rig->ok) return;
    constexpr int kNotes = 40;
    const int64_t spacing_ns = std::llround(144.0 * 2047.0 / 1193182.0 * 1e9);
    const double frame_us = 1e6 / rig->receiver.sample_rate();
    std::vector<double> deviations_ms, latency_frames, latency_us;
    int xruns = 0;
    for (auto _ : state) {
        const int xruns_before = rig->receiver.xruns();
        rig->receiver.clear_received();
        std::vector<int64_t> stamp_frames;
        int64_t next = rig->clock.now_ns() + 20'000'000;
        for (int n = 0; n < kNotes; ++n, next += spacing_ns) {
            rig->wait_until(next);
            rig->send_note(uint8_t(0x30 + (n & 0x1F)), 0x40);
            stamp_frames.push_back(rig->receiver.frame_at_steady_ns(next));
        }
        rig->receiver.wait_for(kNotes, std::chrono::milliseconds(500));
        const std::vector<int64_t> frames = rig->receiver.arrival_frames();
        const std::vector<int64_t> times = rig->receiver.arrival_ns();
        xruns += rig->receiver.xruns() - xruns_before;
        for (size_t i = 0; i < frames.size() && i < times.size() && i < stamp_frames.size(); ++i) {
            const double late = double(frames[i] - stamp_frames[i]);
            latency_frames.push_back(late);
            latency_us.push_back(late * frame_us);
            if (i == 0) continue;
            deviations_ms.push_back(double(times[i] - times[i - 1] - spacing_ns) / 1e6);
        }
    }
    double sum = 0, squares = 0, largest = 0;
    for (const double d : deviations_ms) {
        sum += d;
        squares += d * d;
        largest = std::max(largest, std::abs(d));
    }
    const double n = double(std::max<size_t>(1, deviations_ms.size()));
    state.counters["sd_ms"] = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
    state.counters["max_dev_ms"] = largest;
    std::sort(latency_frames.begin(), latency_frames.end());
    std::sort(latency_us.begin(), latency_us.end());
    state.counters["latency_median_frames"] = bench::percentile(latency_frames, 0.50);
    state.counters["latency_p99_frames"] = bench::percentile(latency_frames, 0.99);
    state.counters["latency_median_us"] = bench::percentile(latency_us, 0.50);
    state.counters["latency_p99_us"] = bench::percentile(latency_us, 0.99);
    state.counters["xruns"] = xruns;
    state.counters["onsets"] = double(deviations_ms.size());
}
BENCHMARK(BM_OnsetSpacing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zun::test

int main(int argc, char** argv) { return zun::test::run_benchmarks_with_jack(argc, argv, zun::test::server); }
