// The speaker's sample generator: a square wave at the tone's frequency, silence when off.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/speaker_audio.h"

namespace {

// One period lasts 44100 / 11025 = 4 samples, so six samples stop after one and a half periods,
// just before a low half.
TEST(SquareWaveSamples, AlternatesHalfPeriodsAndCarriesThePhase) {
    // 11025 Hz at 44100: two samples high, two low.
    std::array<int16_t, 6> first{};
    const double phase = host::square_wave_samples(first, 11025, true, 44100, 0.0, 100);
    EXPECT_EQ(std::vector<int16_t>(first.begin(), first.end()),
              (std::vector<int16_t>{100, 100, -100, -100, 100, 100}));
    std::array<int16_t, 2> next{};
    // Only the returned phase links two buffers; starting from 0.0 again would give 100 here and
    // an audible jump.
    host::square_wave_samples(next, 11025, true, 44100, phase, 100);
    EXPECT_EQ(next[0], -100) << "the next buffer goes on where this one stopped";
}

TEST(SquareWaveSamples, OneSecondHoldsTheFrequencysPeriods) {
    std::vector<int16_t> second(44100);
    host::square_wave_samples(second, 523.3, true, 44100, 0.0, 1);
    int rises = 0;
    // The wave starts high, so the first period adds no rise; the tolerance of one covers the cut
    // at the end.
    for (size_t i = 1; i < second.size(); ++i) rises += second[i - 1] < 0 && second[i] > 0;
    EXPECT_NEAR(rises, 523, 1);
}

TEST(SquareWaveSamples, SilentWhenOffOrAboveHalfTheRate) {
    struct Case {
        double hz;
        bool on;
    };
    // 30000 Hz lies above 22050, half the sample rate, so it is silenced although the speaker is
    // on.
    for (const Case c : {Case{440, false}, Case{30000, true}, Case{1193182, true}}) {
        std::array<int16_t, 8> out;
        // The non-zero fill shows that silence is written into the buffer, not merely left there.
        out.fill(7);
        const double phase = host::square_wave_samples(out, c.hz, c.on, 44100, 0.25, 100);
        for (int16_t s : out) EXPECT_EQ(s, 0) << c.hz;
        EXPECT_EQ(phase, 0.25);
    }
}

}  // namespace
