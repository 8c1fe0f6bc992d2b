#pragma once
// The record words of the autoprogrammed value modules, named once for the handlers and the
// box rows. Each family of types is named after its first type.

#include <cstdint>

namespace zun {

// pcouta to pcoutf: the autoprogrammer copy of the value, shown and stepped.
struct PcoutaWord {
    enum : uint8_t { value = 1 };
};
// pcoutg and pcouth keep the scale's copy in the spare word.
struct PcoutgWord {
    enum : uint8_t { input = 1 };
};
// pcoutw to pcoutz. target: the target copy (low byte) and the slewed output (high byte);
// time: the time copy (low byte) and the dirty bits (high byte); the word after it is
// unused; the slew state fills the words from state on and the spare word.
struct PcoutwWord {
    enum : uint8_t { target = 1, time, unused, state };
};
// psadde and psaddf, then psaddg and psaddh: the inputs, then the switch settings' copy.
struct PsaddeWord {
    enum : uint8_t { input1 = 1, input2, input3, input4, switches };
};
struct PsaddgWord {
    enum : uint8_t { input1 = 1, input2, switches };
};

}  // namespace zun
