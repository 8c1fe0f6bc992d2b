#pragma once
// Percentiles of a sorted set, and the median, p99 and largest of a set of latenesses (ns),
// reported in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The element at fraction `p` of `sorted` (0 for an empty set).
template <class T>
double percentile(const std::vector<T>& sorted, double p) {
    if (sorted.empty()) return 0;
    return double(sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))]);
}

inline double percentile_us(const std::vector<int64_t>& sorted, double p) {
    return percentile(sorted, p) / 1000.0;
}

// Counters <prefix>median_us, <prefix>p99_us and <prefix>max_us.
inline void report_lateness(benchmark::State& state, std::vector<int64_t> lateness,
                            const std::string& prefix = "") {
    std::sort(lateness.begin(), lateness.end());
    state.counters[prefix + "median_us"] = percentile_us(lateness, 0.50);
    state.counters[prefix + "p99_us"] = percentile_us(lateness, 0.99);
    state.counters[prefix + "max_us"] = lateness.empty() ? 0 : double(lateness.back()) / 1000.0;
}

}  // namespace bench
