#include "pc/pit.h"

#include <algorithm>

namespace pc {

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

uint32_t from_bcd(uint16_t v) {
    return uint32_t((v >> 12) * 1000 + ((v >> 8) & 15) * 100 + ((v >> 4) & 15) * 10 + (v & 15));
}

uint16_t to_bcd(uint32_t v) {
    v %= 10000;
    return uint16_t(((v / 1000) << 12) | (((v / 100) % 10) << 8) | (((v / 10) % 10) << 4) | (v % 10));
}

}  // namespace

// Split at whole seconds so that neither product overflows 64 bits.
int64_t pit_clocks_to_ns(int64_t clocks) {
    const int64_t whole = clocks / kPitInputHz;
    const int64_t rest = clocks % kPitInputHz;
    return whole * kNsPerSecond + (rest * kNsPerSecond + kPitInputHz - 1) / kPitInputHz;
}

int64_t pit_ns_to_clocks(int64_t ns) {
    if (ns <= 0) return 0;
    return ns / kNsPerSecond * kPitInputHz + ns % kNsPerSecond * kPitInputHz / kNsPerSecond;
}

uint32_t PitChannel::divisor() const {
    if (bcd) return count == 0 ? 10000 : std::max<uint32_t>(1, from_bcd(count));
    return count == 0 ? 65536 : count;
}

Pit::Pit(Clock& clock) : clock_(clock) {
    const int64_t now = clock_.now_ns();
    for (PitChannel& ch : channels_) {
        ch.counting = true;
        ch.anchor_ns = now;
    }
    // The BIOS sets channel 1 to pace the memory refresh.
    channels_[1].mode = 2;
    channels_[1].count = 18;
}

Pit::Pit(Clock& clock, IoBus& io) : Pit(clock) {
    ports_ = io.map(
        kPitChannel0Port, kPitCommandPort - kPitChannel0Port + 1,
        [this](uint16_t port) { return read_port(port); },
        [this](uint16_t port, uint8_t v) { write_port(port, v); });
}

uint8_t Pit::read_port(uint16_t port) {
    if (port >= kPitChannel0Port && port < kPitCommandPort) return read_count(port - kPitChannel0Port);
    return 0xFF;  // the command port cannot be read
}

void Pit::write_port(uint16_t port, uint8_t value) {
    if (port == kPitCommandPort) {
        write_command(value);
    } else if (port >= kPitChannel0Port && port < kPitCommandPort) {
        write_count(port - kPitChannel0Port, value);
    }
}

void Pit::write_command(uint8_t value) {
    const int n = value >> 6;
    if (n == 3) {  // read-back: bit 5 clear latches the counts of the channels in bits 1-3
        if (!(value & 0x20)) {
            for (int c = 0; c < 3; ++c) {
                if (value & (2 << c)) latch_count(c);
            }
        }
        return;
    }
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) {
        latch_count(n);
        return;
    }
    if (n == 0) update(clock_.now_ns());
    PitChannel& ch = channels_[n];
    ch.mode = (value >> 1) & 7;
    ch.access = access;
    ch.bcd = value & 1;
    ch.write_high_next = ch.read_high_next = ch.latched = false;
    ch.counting = false;  // until a count is loaded
}

void Pit::write_count(int n, uint8_t value) {
    PitChannel& ch = channels_[n];
    switch (ch.access) {
    case 1: load_count(n, value); break;
    case 2: load_count(n, uint16_t(value << 8)); break;
    default:
        if (!ch.write_high_next) {
            ch.write_low = value;
            ch.write_high_next = true;
            // Mode 0 stops counting on the first byte of a new count.
            if (ch.mode == 0) {
                if (n == 0) update(clock_.now_ns());
                ch.counting = false;
            }
        } else {
            ch.write_high_next = false;
            load_count(n, uint16_t(ch.write_low | (value << 8)));
        }
        break;
    }
}

void Pit::load_count(int n, uint16_t count) {
    const int64_t now = clock_.now_ns();
    if (n == 0) {
        update(now);  // ticks due at the old rate stay owed
        counted_ = 0;
    }
    PitChannel& ch = channels_[n];
    ch.count = count;
    ch.counting = true;
    ch.anchor_ns = now;
}

uint16_t Pit::current_count(int n) const {
    const PitChannel& ch = channels_[n];
    if (!ch.counting) return ch.count;
    const int64_t clocks = pit_ns_to_clocks(clock_.now_ns() - ch.anchor_ns);
    const int64_t d = ch.divisor();
    int64_t value;
    if (ch.periodic()) {
        // Mode 3 counts down by two, twice per period.
        value = (ch.mode & 3) == 3 ? d - (2 * clocks) % d : d - clocks % d;
    } else {
        value = d - clocks;
        value = ((value % 65536) + 65536) % 65536;
    }
    return ch.bcd ? to_bcd(uint32_t(value)) : uint16_t(value);
}

void Pit::latch_count(int n) {
    PitChannel& ch = channels_[n];
    if (ch.latched) return;  // a second latch before the read changes nothing
    ch.latch = current_count(n);
    ch.latched = true;
}

uint8_t Pit::read_count(int n) {
    PitChannel& ch = channels_[n];
    const uint16_t value = ch.latched ? ch.latch : current_count(n);
    switch (ch.access) {
    case 1: ch.latched = false; return uint8_t(value);
    case 2: ch.latched = false; return uint8_t(value >> 8);
    default:
        if (!ch.read_high_next) {
            ch.read_high_next = true;
            return uint8_t(value);
        }
        ch.read_high_next = false;
        ch.latched = false;
        return uint8_t(value >> 8);
    }
}

namespace {

// Ticks channel 0 raises, at most, after `clocks` input clocks from its count being loaded.
int64_t ticks_due(const PitChannel& ch, int64_t clocks) {
    if (!ch.counting) return 0;
    const int64_t due = clocks / ch.divisor();
    if (ch.periodic()) return due;
    // Modes 0 and 4 signal once; modes 1 and 5 wait for a gate edge channel 0 never sees.
    return (ch.mode == 0 || ch.mode == 4) ? std::min<int64_t>(due, 1) : 0;
}

}  // namespace

void Pit::update(int64_t now_ns) {
    const PitChannel& ch = channels_[0];
    const int64_t due = ticks_due(ch, pit_ns_to_clocks(now_ns - ch.anchor_ns));
    if (due <= counted_) return;
    const int64_t fresh = due - counted_;
    owed_ = uint32_t(std::min<int64_t>(int64_t(owed_) + fresh, kMaxOwedTicks));
    counted_ = due;
}

int64_t Pit::next_deadline_ns() const { return tick_deadline_ns(owed_ + 1); }

int64_t Pit::tick_deadline_ns(uint32_t n) const {
    const PitChannel& ch = channels_[0];
    // Ticks owed from before the count was last loaded lie before the anchor: due already.
    const int64_t tick = counted_ - int64_t(owed_) + int64_t(n);
    if (tick <= 0) return ch.anchor_ns;
    if (ticks_due(ch, tick * int64_t(ch.divisor())) < tick) return kNever;
    return ch.anchor_ns + pit_clocks_to_ns(tick * int64_t(ch.divisor()));
}

}  // namespace pc
