#pragma once
// Where a stamped MIDI message falls in a JACK period, and when a received event happened:
// the period's start and the next one's on the host's clock map frames to time and back.

#include <cstdint>

namespace host {

struct JackCycle {
    int64_t start_ns;  // the period's first frame, on the host's clock
    int64_t next_ns;   // the next period's first frame
    uint32_t frames;   // frames in the period
};

// Frames of latency: one period plus `margin_ns` at `sample_rate`, rounded up.
uint32_t jack_latency_frames(uint32_t period_frames, uint32_t sample_rate, int64_t margin_ns);

// The frame of this period (from its start, may lie before it or beyond it) at which a
// message stamped `stamp_ns` is written after `latency_frames`.
int64_t jack_frame_of(const JackCycle& cycle, int64_t stamp_ns, uint32_t latency_frames);

// Where the message goes: nothing (a later period) when its frame lies beyond this one;
// else its frame, but not before frame 0 nor before `earliest` (the port's last message,
// whose order it keeps).
struct JackPlacement {
    bool now;
    uint32_t frame;
};
JackPlacement jack_place(int64_t frame, uint32_t period_frames, uint32_t earliest);

// The time of frame `frame` of this period plus `latency_frames`, on the host's clock.
int64_t jack_time_of(const JackCycle& cycle, int64_t frame, uint32_t latency_frames);

}  // namespace host
