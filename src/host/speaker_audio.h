#pragma once
// The PC speaker's square wave played through the host's ALSA PCM output. The audio thread
// reads only the atomic tone that set_tone() stores, and sleeps while the speaker is
// silent; with no audio device the speaker is simply silent.

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <thread>

#include "pc/speaker.h"

namespace host {

// Fills `out` with a square wave of `hz` sampled at `rate`, starting at `phase` (the part of
// a period already played, 0 <= phase < 1), and returns the phase after it. Off, or above
// half the sample rate where the wave could only alias, gives silence and keeps the phase.
double square_wave_samples(std::span<int16_t> out, double hz, bool on, unsigned rate, double phase,
                           int16_t amplitude);

class SpeakerAudio {
public:
    static constexpr unsigned kRate = 44100;
    static constexpr int16_t kAmplitude = 6000;

    // Opens the default PCM device and starts playing silence.
    SpeakerAudio();
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio();

    bool open() const { return pcm_ != nullptr; }
    // Why no device opened; empty when one did.
    const std::string& error() const { return error_; }

    void set_tone(const pc::SpeakerTone& tone);

private:
    void play();

    void* pcm_ = nullptr;  // snd_pcm_t, kept out of this header
    std::string error_;
    static constexpr uint64_t kOnBit = uint64_t(1) << 32;
    static constexpr uint64_t kStopBit = uint64_t(1) << 33;
    // The divisor in the low 32 bits, kOnBit set while the tone is on, kStopBit once the
    // thread is to end: one word, so that the thread never pairs a new switch with an old
    // pitch, and waits on it while the speaker is silent.
    std::atomic<uint64_t> tone_{65536};
    std::thread thread_;
};

}  // namespace host
