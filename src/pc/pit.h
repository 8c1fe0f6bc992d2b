#pragma once
// The 8254 interval timer: ports 40h-42h (channels 0-2) and 43h (mode/command). Channel 0
// drives IRQ 0. No counter is clocked: each channel's state is computed from the Clock,
// anchored at the moment its count was loaded. Channel 2 (the speaker, gated through port
// 61h) is kept register-exact here for the speaker model to read.

#include <array>
#include <cstdint>
#include <limits>

#include "pc/clock.h"
#include "pc/io_bus.h"
#include "pc/pc_constants.h"

namespace pc {

inline constexpr uint32_t kPitInputHz = 1193182;

// Nanoseconds after which `clocks` input clocks have passed, rounded up.
int64_t pit_clocks_to_ns(int64_t clocks);
// Input clocks that have fully passed in `ns` nanoseconds.
int64_t pit_ns_to_clocks(int64_t ns);

struct PitChannel {
    uint8_t mode = 3;
    uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool bcd = false;
    uint16_t count = 0;  // as loaded; 0 stands for 65536 (10000 in BCD)
    bool counting = false;
    int64_t anchor_ns = 0;  // when the count was loaded
    // Writes and reads in low-then-high access alternate between the two bytes.
    bool write_high_next = false;
    uint8_t write_low = 0;
    bool read_high_next = false;
    bool latched = false;
    uint16_t latch = 0;

    // The divisor, 1 .. 65536.
    uint32_t divisor() const;
    bool periodic() const { return (mode & 3) == 2 || (mode & 3) == 3; }
};

class Pit {
public:
    // A host that stops running this process (suspend, a debugger, a stalled terminal)
    // would otherwise come back owing every tick it missed and replay them in a burst
    // that runs the music at full speed; beyond this many the oldest are dropped. A machine
    // that sleeps through ticks owes up to a cycle's worth of them (242 at the slowest
    // tempo) on waking, so the bound lies well above that: 1.76 s of the fast timer.
    static constexpr uint32_t kMaxOwedTicks = 1024;
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    // Power-on state as the BIOS leaves it: every channel in mode 3, low-then-high access,
    // count 0 (65536), channel 0 running from now.
    explicit Pit(Clock& clock);
    // The same, answering at 40h-43h of `io` for as long as it lives; throws
    // std::invalid_argument when another device has those ports.
    Pit(Clock& clock, IoBus& io);
    Pit(const Pit&) = delete;
    Pit& operator=(const Pit&) = delete;

    // Ports 40h-43h.
    uint8_t read_port(uint16_t port);
    void write_port(uint16_t port, uint8_t value);

    const PitChannel& channel(int n) const { return channels_[n]; }
    double rate_hz(int n) const { return double(kPitInputHz) / channels_[n].divisor(); }

    // Counts the channel 0 ticks that have fallen due by `now_ns`.
    void update(int64_t now_ns);
    // Ticks that are due and not yet raised on IRQ 0.
    uint32_t ticks_owed() const { return owed_; }
    void take_tick() { --owed_; }
    // When the next channel 0 tick not yet counted falls due; kNever when none will.
    int64_t next_deadline_ns() const;
    // When the n-th channel 0 tick not yet raised (n >= 1) falls due, at the current count;
    // in the past while ticks are owed; kNever when it never will.
    int64_t tick_deadline_ns(uint32_t n) const;

private:
    void write_command(uint8_t value);
    void write_count(int n, uint8_t value);
    void load_count(int n, uint16_t count);
    uint8_t read_count(int n);
    uint16_t current_count(int n) const;
    void latch_count(int n);

    Clock& clock_;
    std::array<PitChannel, 3> channels_{};
    int64_t counted_ = 0;  // channel 0 ticks since the anchor already counted
    uint32_t owed_ = 0;
    PortMapping ports_;
};

}  // namespace pc
