#pragma once
// The record words of the clock and timer modules, named once for the handlers and the box
// rows. Every clock's Hold input is its first word.

#include <cstdint>

namespace zun {

struct BetaWord {
    enum : uint8_t { hold = 1, shift, mask };
};
struct SecsWord {
    enum : uint8_t { hold = 1, display, start_second };
};
struct MclkWord {
    enum : uint8_t { hold = 1, delay };
};
struct MclockWord {
    enum : uint8_t { hold = 1, measures };
};
struct MuclkWord {
    enum : uint8_t { hold = 1, ticks };
};
struct SyclkWord {
    enum : uint8_t { hold = 1, speed, shift };
};
struct KlockWord {
    enum : uint8_t { hold = 1, speed, shift, sustain, velocity };
};
struct ClockWord {
    enum : uint8_t { hold = 1, speed, shift, tempo, sustain, velocity };
};
struct IclockWord {
    enum : uint8_t { hold = 1, clock1, clock2, clock3, clock4 };
};
struct KclockWord {
    enum : uint8_t { hold = 1, ticks1, ticks2, ticks3, ticks4 };
};
struct NrandWord {
    enum : uint8_t { hold = 1, ticks, dither };
};

// The edge word's low byte keeps the strobe edge flag (bit 0).
struct LtimelWord {
    enum : uint8_t { strobe = 1, delay, length, edge };
};
// The edge word's low byte keeps the clock (bit 0) and strobe (bit 1) edge flags.
struct CtimerWord {
    enum : uint8_t { clock = 1, strobe, delay, length, edge };
};
// atimer and stimer.
struct TimePulseWord {
    enum : uint8_t { strobe = 1, delay, length, shift, start_time };
};
using AtimerWord = TimePulseWord;
using StimerWord = TimePulseWord;

}  // namespace zun
