#pragma once
// The record words of the logic and arithmetic modules, named once for the handlers and the
// box rows.

#include <cstdint>

namespace zun {

// truep, zerop, minusp, twopwr, negate and value read one value.
struct SingleValueWord {
    enum : uint8_t { value = 1 };
};
using TruepWord = SingleValueWord;
using ZeropWord = SingleValueWord;
using MinuspWord = SingleValueWord;
using TwopwrWord = SingleValueWord;
using NegateWord = SingleValueWord;
using ValueWord = SingleValueWord;
// great, lessp, equal, nequal, maxf and minf compare two values.
struct PairWord {
    enum : uint8_t { a = 1, b };
};
using GreatWord = PairWord;
using LesspWord = PairWord;
using EqualWord = PairWord;
using NequalWord = PairWord;
using MaxfWord = PairWord;
using MinfWord = PairWord;
struct RangepWord {
    enum : uint8_t { value = 1, max, min };
};
struct ComparWord {
    enum : uint8_t {
        value = 1,
        upper_case,
        compare1,
        compare2,
        compare3,
        compare4,
        compare5,
        compare6,
        compare7
    };
};

struct BitspWord {
    enum : uint8_t { select = 1, value };
};
struct BitsqWord {
    enum : uint8_t { and1 = 1, and2, value };
};
struct PlusnWord {
    enum : uint8_t { value = 1, select };
};
struct AndlWord {
    enum : uint8_t { and1 = 1, and2, xor_value };
};
struct OrlWord {
    enum : uint8_t { a = 1, b, c };
};
struct NotlWord {
    enum : uint8_t { inverted = 1, mask };
};
struct MaskWord {
    enum : uint8_t { and1 = 1, and2, offset };
};
// maskl and maskr.
struct RotateMaskWord {
    enum : uint8_t { and1 = 1, and2, rotate };
};
using MasklWord = RotateMaskWord;
using MaskrWord = RotateMaskWord;
// lshift and rshift.
struct ShiftWord {
    enum : uint8_t { value = 1, shift, mask };
};
using LshiftWord = ShiftWord;
using RshiftWord = ShiftWord;

struct PlusWord {
    enum : uint8_t { a = 1, b, c };
};
struct PlusmWord {
    enum : uint8_t { a = 1, b, subtracted };
};
struct LimitWord {
    enum : uint8_t { value = 1, upper, lower };
};
struct ModuloWord {
    enum : uint8_t { numerator = 1, divisor };
};
struct ScaleWord {
    enum : uint8_t { value = 1, scale, offset };
};
struct TimesWord {
    enum : uint8_t { factor1 = 1, factor2, divisor };
};
struct SumitWord {
    enum : uint8_t { value1 = 1, value2, value3, value4, value5, scale, offset };
};
// Each value is followed by its scale.
struct MixitWord {
    enum : uint8_t { value1 = 1, scale1, value2, scale2, value3, scale3, offset };
};

}  // namespace zun
