#include "pc/speaker.h"

#include "pc/machine.h"

namespace pc {

double SpeakerTone::hz() const { return double(kPitInputHz) / divisor; }

Speaker::Speaker(Machine& machine, std::function<void(const SpeakerTone&)> on_change)
    : machine_(machine), on_change_(std::move(on_change)) {
    mapping_ = machine_.io().map(
        kSpeakerPort, 1, [this](uint16_t) { return read_port(); },
        [this](uint16_t, uint8_t v) { write_port(v); });
    poll_hook_ = machine_.add_poll_hook([this] { publish(); });
}

uint8_t Speaker::read_port() {
    refresh_ = !refresh_;
    return uint8_t((control_ & 0x0F) | (refresh_ ? 0x10 : 0) | (channel2_output() ? 0x20 : 0));
}

void Speaker::write_port(uint8_t value) { control_ = uint8_t(value & 0x0F); }

SpeakerTone Speaker::tone() const {
    const PitChannel& ch = machine_.pit().channel(2);
    const bool sounding = (control_ & (kGateBit | kDataBit)) == (kGateBit | kDataBit) && ch.counting;
    return {sounding, ch.divisor()};
}

// A square wave is high for the first half of each period (the longer half of an odd
// count); with the gate low, or no count loaded, the output rests high.
bool Speaker::channel2_output() const {
    const PitChannel& ch = machine_.pit().channel(2);
    if (!(control_ & kGateBit) || !ch.counting || !ch.periodic()) return true;
    const int64_t clocks = pit_ns_to_clocks(machine_.clock().now_ns() - ch.anchor_ns);
    const uint32_t d = ch.divisor();
    return uint32_t(clocks % d) < (d + 1) / 2;
}

void Speaker::publish() {
    const SpeakerTone now = tone();
    if (now == published_) return;
    published_ = now;
    if (on_change_) on_change_(now);
}

}  // namespace pc
