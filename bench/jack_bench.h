#pragma once
// What the benchmarks on a JACK dummy server share: one server for the whole run (a process's
// JACK library keeps the server's shared memory mapped, so it cannot meet a second server of
// the same name).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "support/jack_test_server.h"

namespace zun::test {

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
