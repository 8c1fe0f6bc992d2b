#pragma once
// The record words of the note-math modules, named once for the handlers and the box rows.

#include <cstdint>

namespace zun {

struct Mul12Word {
    enum : uint8_t { octave = 1, offset };
};
struct Div12Word {
    enum : uint8_t { note = 1 };
};
struct Mod12Word {
    enum : uint8_t { note = 1, offset };
};
// The octaves of the fold range are the low nibble.
struct FoldWord {
    enum : uint8_t { note = 1, octaves, offset };
};
struct SortWord {
    enum : uint8_t { index = 1, value_a, value_b, value_c, value_d };
};
struct DeltatWord {
    enum : uint8_t { hold = 1, delta, normalise, value };
};
struct QuantWord {
    enum : uint8_t {
        value = 1,
        normalise,
        candidate_a,
        candidate_b,
        candidate_c,
        candidate_d,
        candidate_e,
        candidate_f,
        candidate_g,
        candidate_h
    };
};

}  // namespace zun
