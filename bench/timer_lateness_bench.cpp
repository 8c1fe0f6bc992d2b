// How late the 582.9 Hz fast timer's ticks reach their handler on the host clock, and what
// the idle machine costs in CPU while it waits for them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "host/host_clock.h"
#include "lateness_counters.h"
#include "pc/machine.h"

namespace {

constexpr uint16_t kCount = 2047;
constexpr int64_t kRunNs = 10'000'000'000;

int64_t cpu_ns() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1'000'000'000 + int64_t(t.tv_usec) * 1'000; };
    return ns(u.ru_utime) + ns(u.ru_stime);
}

void BM_TimerLateness(benchmark::State& state) {
    std::vector<int64_t> lateness;
    double cpu_percent = 0;
    int64_t missing = 0;
    for (auto _ : state) {
        host::HostClock clock;
        pc::Machine m(clock);
        // With an idle descriptor to watch, as the program has its terminal and MIDI input,
        // the waits go through ppoll and a timerfd instead of clock_nanosleep.
        int idle[2] = {-1, -1};
        pc::Registration wake;
        if (state.range(0) != 0 && pipe(idle) == 0) wake = m.add_wake_fd(idle[0]);
        std::vector<int64_t> deliveries;
        deliveries.reserve(size_t(kRunNs / 1'000'000));
        m.set_vector(0x08, m.register_handler("bench_tick", [&](pc::Regs&) {
            deliveries.push_back(clock.now_ns());
            m.out(0x20, 0x20);
        }));
        m.cli();
        m.out(0x40, uint8_t(kCount));
        m.out(0x40, uint8_t(kCount >> 8));
        m.sti();
        const int64_t anchor = m.pit().channel(0).anchor_ns;
        const int64_t end = anchor + kRunNs;
        const int64_t cpu_before = cpu_ns();
        while (clock.now_ns() < end) m.wait_for_event();
        cpu_percent = 100.0 * double(cpu_ns() - cpu_before) / double(clock.now_ns() - anchor);

        lateness.clear();
        for (size_t k = 0; k < deliveries.size(); ++k) {
            const int64_t ideal = anchor + pc::pit_clocks_to_ns(int64_t(k + 1) * kCount);
            lateness.push_back(deliveries[k] - ideal);
        }
        const int64_t expected =
            pc::pit_ns_to_clocks(deliveries.empty() ? 0 : deliveries.back() - anchor) / kCount;
        missing = expected - int64_t(deliveries.size());
        wake.reset();
        for (int fd : idle) {
            if (fd >= 0) close(fd);
        }
    }
    state.counters["ticks"] = double(lateness.size());
    state.counters["missing_ticks"] = double(missing);
    bench::report_lateness(state, lateness);
    state.counters["cpu_percent"] = cpu_percent;
}

BENCHMARK(BM_TimerLateness)
    ->ArgName("wake_fd")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor under both: how late the host clock itself wakes from one sleep of a tick's length
// (1.716 ms) and of a cycle's at tempo 78h (12 ticks, 20.587 ms), with nothing else to do, and
// what those wake-ups alone cost. A machine that sleeps through the ticks between cycles wakes
// from the longer sleep.
void BM_HostSleepLateness(benchmark::State& state) {
    const int64_t period = state.range(0) * 1'000;
    std::vector<int64_t> lateness;
    double cpu_percent = 0;
    for (auto _ : state) {
        host::HostClock clock;
        lateness.clear();
        const int64_t start = clock.now_ns();
        const int64_t cpu_before = cpu_ns();
        int64_t due = start;
        for (int64_t slept = 0; slept < kRunNs / 2; slept += period) {
            due += period;
            clock.wait_until(due, {});
            lateness.push_back(clock.now_ns() - due);
        }
        cpu_percent = 100.0 * double(cpu_ns() - cpu_before) / double(clock.now_ns() - start);
    }
    state.counters["cpu_percent"] = cpu_percent;
    bench::report_lateness(state, lateness);
}

BENCHMARK(BM_HostSleepLateness)
    ->ArgName("sleep_us")
    ->Arg(1716)
    ->Arg(20587)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
