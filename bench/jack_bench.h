#pragma once
// What the MIDI benchmarks on a JACK dummy server share: one server for the whole run (a
// process's JACK library keeps the server's shared memory mapped, so it cannot meet a second
// server of the same name), the arrival time of a sent message, and latency counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"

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
    state.counters["median_us"] = latencies_us[latencies_us.size() / 2];
    const size_t p99 = std::min(latencies_us.size() - 1, latencies_us.size() * 99 / 100);
    state.counters["p99_us"] = latencies_us[p99];
}

// Runs the benchmarks with `server` pointing at a dummy server while they run (null when
// jackd is not installed), at the frames a period that ZUN_BENCH_JACK_PERIOD gives (64 when
// unset).
inline int run_benchmarks_with_jack(int argc, char** argv, JackTestServer*& server) {
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<JackTestServer> own;
    const char* period = std::getenv("ZUN_BENCH_JACK_PERIOD");
    if (JackTestServer::installed()) own = std::make_unique<JackTestServer>(period ? std::atoi(period) : 64);
    server = own.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server = nullptr;
    return 0;
}

}  // namespace zun::test
