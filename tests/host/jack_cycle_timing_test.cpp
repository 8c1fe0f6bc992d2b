#include "host/jack_cycle_timing.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// 64 frames of 20833 ns from 1 s on the host's clock.
constexpr int64_t kFrameNs = 20'833;
constexpr JackCycle kCycle{1'000'000'000, 1'000'000'000 + 64 * kFrameNs, 64};

TEST(JackCycleTiming, LatencyIsOnePeriodAndTheMarginRoundedUp) {
    EXPECT_EQ(jack_latency_frames(64, 48000, 2'000'000), 64u + 96u);
    EXPECT_EQ(jack_latency_frames(1024, 48000, 2'000'000), 1024u + 96u);
    EXPECT_EQ(jack_latency_frames(64, 44100, 2'000'000), 64u + 89u);  // 88.2 rounded up
}

TEST(JackCycleTiming, AStampFallsInTheFrameItLiesIn) {
    struct Case {
        int64_t stamp_ns;
        uint32_t latency;
        int64_t frame;
    };
    // clang-format off
    const Case cases[] = {
        {kCycle.start_ns, 0, 0},                        {kCycle.start_ns + kFrameNs - 100, 0, 0},
        {kCycle.start_ns + kFrameNs, 0, 1},             {kCycle.start_ns + 10 * kFrameNs + 100, 0, 10},
        {kCycle.start_ns - 100, 0, -1},                 {kCycle.start_ns - 160 * kFrameNs, 160, 0},
        {kCycle.start_ns - 100 * kFrameNs - 100, 160, 59}, {kCycle.next_ns, 0, 64},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(jack_frame_of(kCycle, c.stamp_ns, c.latency), c.frame) << c.stamp_ns - kCycle.start_ns;
}

TEST(JackCycleTiming, PlacementKeepsLaterPeriodsPassedFramesAndOrder) {
    struct Case {
        int64_t frame;
        uint32_t earliest;
        JackPlacement at;
    };
    const Case cases[] = {
        {10, 0, {true, 10}},                       // its own frame
        {-50, 0, {true, 0}},                       // passed: at the period's start, never dropped
        {5, 12, {true, 12}},                       // not before the port's last message
        {63, 0, {true, 63}}, {64, 0, {false, 0}},  // a later period: it stays in the ring
    };
    for (const Case& c : cases) {
        const JackPlacement at = jack_place(c.frame, 64, c.earliest);
        EXPECT_EQ(at.now, c.at.now) << c.frame;
        EXPECT_EQ(at.frame, c.at.frame) << c.frame;
    }
}

TEST(JackCycleTiming, AnEventsTimeIsItsFrameAndTheLatencyOnTheHostsClock) {
    EXPECT_EQ(jack_time_of(kCycle, 0, 0), kCycle.start_ns);
    EXPECT_EQ(jack_time_of(kCycle, 32, 0), kCycle.start_ns + 32 * kFrameNs);
    EXPECT_EQ(jack_time_of(kCycle, 32, 160), kCycle.start_ns + 192 * kFrameNs);
    // An event's time, rounded to nanoseconds, lies in its own frame, also where the
    // period's length is not a whole number of them.
    const JackCycle uneven{kCycle.start_ns, kCycle.start_ns + 1'333'333, 64};
    for (int64_t f = 0; f < 64; ++f) EXPECT_EQ(jack_frame_of(uneven, jack_time_of(uneven, f, 0), 0), f);
}

}  // namespace
}  // namespace host
