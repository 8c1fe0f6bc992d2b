#pragma once
// The record words of the envelope and slew modules, named once for the handlers and the box
// rows.

#include <cstdint>

namespace zun {

// variy and variz. state: the direction (low byte) and the range last seen (high byte);
// peak: variz's peak (low byte).
struct RampWord {
    enum : uint8_t { period = 1, range, state, peak };
};
using VariyWord = RampWord;
using VarizWord = RampWord;

// The stages of both envm types; the last value is also where the envelope starts.
struct EnvmWord {
    enum : uint8_t { strobe = 1, time1, value1, time2, value2, time3, value3 };
};
// target: the target (low byte) and the period (high byte); stage: the stage (low byte) and
// the strobe's edge flag (high byte); step: the step (low byte).
struct FastEnvmWord : EnvmWord {
    enum : uint8_t { target = 8, stage, step };
};
// target: the target (low byte) and the output kept for the slew (high byte); time: the
// stage time (low byte); the slew's state fills three words, the last one holding its
// countdown and active flag. The spare word holds the stage and the strobe's edge flag.
struct SlowEnvmWord : EnvmWord {
    enum : uint8_t { target = 8, time, slew, slew_ends, slew_countdown };
};

// slew and xslew. copies: the start (low byte) and the target (high byte); the spare word
// holds the rate copy or countdown (low byte) and the active flag (high byte).
struct SlewWord {
    enum : uint8_t { a = 1, b, rate, accumulator, copies };
};
struct XslewWord {
    enum : uint8_t { a = 1, b, time, accumulator, copies };
};

}  // namespace zun
