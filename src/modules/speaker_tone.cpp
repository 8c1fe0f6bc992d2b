#include "modules/speaker_tone.h"

#include <array>

#include "pc/pc_constants.h"
#include "pc/speaker.h"

namespace zun {
namespace {

constexpr uint8_t kSpeakerBits = pc::Speaker::kGateBit | pc::Speaker::kDataBit;

// The twelve notes of the eighth octave, C to B, in Hz.
constexpr std::array<uint32_t, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                   5920, 6272, 6645, 7040, 7459, 7902};
constexpr uint32_t kTimerInputHz = 0x1234DE;

}  // namespace

// The timer count of a note: octave 8 divided down; from note 108 on it is 0, which the
// timer takes as 65536, its lowest tone.
uint16_t speaker_count(uint8_t note) {
    const unsigned octave = note / 12u;
    if (octave > 8) return 0;
    const uint32_t q = kTimerInputHz / kTopOctaveHz[note % 12u];
    return uint16_t((q << (8 - octave)) & 0xFFFF);
}

void speaker_tone(pc::Machine& m, uint8_t note) {
    const uint16_t count = speaker_count(note);
    // Channel 2 stays in the mode the BIOS set: square wave, low byte then high byte.
    m.out(pc::kPitChannel2Port, uint8_t(count));
    m.out(pc::kPitChannel2Port, uint8_t(count >> 8));
    m.out(pc::kSpeakerPort, uint8_t(m.in(pc::kSpeakerPort) | kSpeakerBits));
}

void speaker_off(pc::Machine& m) { m.out(pc::kSpeakerPort, uint8_t(m.in(pc::kSpeakerPort) & ~kSpeakerBits)); }

}  // namespace zun
