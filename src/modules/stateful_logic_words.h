#pragma once
// The record words of the stateful logic modules, named once for the handlers and the box
// rows.

#include <cstdint>

namespace zun {

struct RatioWord {
    enum : uint8_t { clock = 1, strobe0, strobe1, strobe2, strobe3 };
};
struct UnionWord {
    enum : uint8_t { trigger = 1, sync };
};
struct FflopWord {
    enum : uint8_t { set = 1, reset };
};
// state: ring position (low byte) and clock edge flag (high byte, bit 0); the ring of 16
// values fills the words from ring on and the spare word.
struct FilterWord {
    enum : uint8_t { clock = 1, value, cutoff, offset, state, ring };
};
// change, delta and slope look at one value.
struct ValueChangeWord {
    enum : uint8_t { value = 1 };
};
using ChangeWord = ValueChangeWord;
using DeltaWord = ValueChangeWord;
using SlopeWord = ValueChangeWord;
// The last values seen fill the words from seen on and the spare word.
struct LastvWord {
    enum : uint8_t { input_a = 1, input_b, input_c, input_d, input_e, input_f, input_g, input_h, seen };
};
// higher and lower.
struct PeakWord {
    enum : uint8_t { reset = 1, value };
};
using HigherWord = PeakWord;
using LowerWord = PeakWord;
struct SamplWord {
    enum : uint8_t { strobe = 1, value };
};
struct SandhWord {
    enum : uint8_t { follow = 1, strobe, value, offset };
};

}  // namespace zun
