#include "host/jack_cycle_timing.h"

#include <algorithm>
#include <cmath>

namespace host {

uint32_t jack_latency_frames(uint32_t period_frames, uint32_t sample_rate, int64_t margin_ns) {
    const double margin = std::ceil(double(margin_ns) * double(sample_rate) / 1e9);
    return period_frames + uint32_t(margin);
}

// Frames of the period carry its length, which the server's clock estimate sets; a stamp
// that lies in frame f (from f to just before f + 1) is written at frame f.
int64_t jack_frame_of(const JackCycle& cycle, int64_t stamp_ns, uint32_t latency_frames) {
    const double span = double(std::max<int64_t>(1, cycle.next_ns - cycle.start_ns));
    const double into = double(stamp_ns - cycle.start_ns) * double(cycle.frames) / span;
    return int64_t(std::floor(into + 1e-3)) +
           int64_t(latency_frames);  // a frame's own time, rounded, is in it
}

JackPlacement jack_place(int64_t frame, uint32_t period_frames, uint32_t earliest) {
    if (frame >= int64_t(period_frames)) return {false, 0};
    return {true, uint32_t(std::max<int64_t>({frame, 0, int64_t(earliest)}))};
}

int64_t jack_time_of(const JackCycle& cycle, int64_t frame, uint32_t latency_frames) {
    const double span = double(cycle.next_ns - cycle.start_ns);
    const double at =
        double(frame + int64_t(latency_frames)) * span / double(std::max<uint32_t>(1, cycle.frames));
    return cycle.start_ns + int64_t(std::llround(at));
}

}  // namespace host
