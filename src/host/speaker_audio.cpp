#include "host/speaker_audio.h"

#include <alsa/asoundlib.h>

#include <array>

namespace host {
namespace {

constexpr unsigned kLatencyUs = 50'000;
constexpr size_t kFramesPerWrite = 512;

// ALSA reports its own failures on stderr, which would land on the terminal screen.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* as_pcm(void* p) { return static_cast<snd_pcm_t*>(p); }

}  // namespace

double square_wave_samples(std::span<int16_t> out, double hz, bool on, unsigned rate, double phase,
                           int16_t amplitude) {
    if (!on || rate == 0 || hz <= 0 || hz > rate / 2.0) {
        for (int16_t& s : out) s = 0;
        return phase;
    }
    const double step = hz / rate;
    for (int16_t& s : out) {
        s = phase < 0.5 ? amplitude : int16_t(-amplitude);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
    }
    return phase;
}

SpeakerAudio::SpeakerAudio() {
    snd_lib_error_set_handler(quiet_alsa_errors);
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
    if (rc >= 0)
        rc = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                                kLatencyUs);
    if (rc < 0) {
        error_ = snd_strerror(rc);
        if (pcm != nullptr) snd_pcm_close(pcm);
        return;
    }
    pcm_ = pcm;
    thread_ = std::thread([this] { play(); });
}

SpeakerAudio::~SpeakerAudio() {
    tone_.fetch_or(kStopBit, std::memory_order_relaxed);
    tone_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (pcm_ != nullptr) {
        snd_pcm_drop(as_pcm(pcm_));
        snd_pcm_close(as_pcm(pcm_));
    }
}

void SpeakerAudio::set_tone(const pc::SpeakerTone& tone) {
    tone_.store(uint64_t(tone.divisor) | (tone.on ? kOnBit : 0), std::memory_order_relaxed);
    tone_.notify_all();
}

// While the speaker is silent the thread plays out what it has written, then sleeps until
// the tone changes: a resting program keeps no audio device busy.
void SpeakerAudio::play() {
    std::array<int16_t, kFramesPerWrite> buffer{};
    double phase = 0;
    bool resting = false;
    for (;;) {
        const uint64_t packed = tone_.load(std::memory_order_relaxed);
        if (packed & kStopBit) return;
        const pc::SpeakerTone tone{(packed & kOnBit) != 0, uint32_t(packed)};
        if (!tone.on) {
            if (!resting) snd_pcm_drain(as_pcm(pcm_));
            resting = true;
            tone_.wait(packed, std::memory_order_relaxed);
            continue;
        }
        if (resting && snd_pcm_prepare(as_pcm(pcm_)) < 0) return;
        resting = false;
        phase = square_wave_samples(buffer, tone.hz(), tone.on, kRate, phase, kAmplitude);
        const snd_pcm_sframes_t n = snd_pcm_writei(as_pcm(pcm_), buffer.data(), buffer.size());
        // An underrun or a suspended device is recovered; anything else ends the sound.
        if (n < 0 && snd_pcm_recover(as_pcm(pcm_), int(n), 1) < 0) return;
    }
}

}  // namespace host
