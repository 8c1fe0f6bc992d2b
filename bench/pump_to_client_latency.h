#pragma once
// The time from the pump to a receiving JACK client, message by message: the loop the MIDI
// benchmarks run and the counters it gives.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "lateness_counters.h"
#include "support/jack_midi_client.h"

namespace zun::test {

// Latencies of messages sent one at a time, and how many never arrived.
struct Arrivals {
    std::vector<double> latencies_us;
    int lost = 0;
};

// Adds the time from `start_ns` to the arrival of the message after the first `before`, or
// counts it lost when it did not come within 100 ms (a loaded host's JACK may drop one).
inline void add_arrival(JackMidiClient& receiver, size_t before, int64_t start_ns, Arrivals& arrivals) {
    const auto arrived = receiver.wait_for(before + 1, std::chrono::milliseconds(100));
    const auto times = receiver.arrival_ns();
    if (arrived.size() <= before || times.size() <= before) {
        ++arrivals.lost;
        return;
    }
    arrivals.latencies_us.push_back(double(times[before] - start_ns) / 1000.0);
}

// The median, the 99th percentile and the lost messages as the benchmark's counters.
inline void set_latency_counters(benchmark::State& state, Arrivals arrivals) {
    state.counters["lost"] = arrivals.lost;
    std::vector<double>& latencies_us = arrivals.latencies_us;
    if (latencies_us.empty()) return;
    std::sort(latencies_us.begin(), latencies_us.end());
    state.counters["median_us"] = bench::percentile(latencies_us, 0.50);
    state.counters["p99_us"] = bench::percentile(latencies_us, 0.99);
}

// Each iteration has `send(key, velocity)` send a note, On and Off in turn over 32 keys, and
// return the steady-clock time (ns) its timing starts at, then waits for it at `receiver`.
template <class Send>
void measure_pump_to_client(benchmark::State& state, JackMidiClient& receiver, Send send) {
    Arrivals arrivals;
    uint8_t note = 0;
    for (auto _ : state) {
        const size_t before = receiver.received().size();
        const int64_t start = send(uint8_t(0x30 + (note & 0x1F)), uint8_t(note & 1 ? 0x40 : 0x00));
        ++note;
        add_arrival(receiver, before, start, arrivals);
    }
    set_latency_counters(state, std::move(arrivals));
}

}  // namespace zun::test
