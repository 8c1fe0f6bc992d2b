#pragma once
// The record words of the random modules, named once for the handlers and the box rows.

#include <cstdint>

namespace zun {

struct ApprxWord {
    enum : uint8_t { value = 1, upper, lower };
};
// edge: the clock's edge flag (low byte); last: the last output (low byte).
struct Xran4Word {
    enum : uint8_t { clock = 1, exclusion0, exclusion1, exclusion2, exclusion3, limit, edge, last };
};
struct Xran8Word {
    enum : uint8_t {
        clock = 1,
        exclusion0,
        exclusion1,
        exclusion2,
        exclusion3,
        exclusion4,
        exclusion5,
        exclusion6,
        exclusion7,
        limit,
        edge,
        last
    };
};
// state: the interval (low byte) and the clock's edge flag (high byte).
struct RandcWord {
    enum : uint8_t { clock = 1, minor, offset, state };
};
struct RandpWord {
    enum : uint8_t { clock = 1 };
};
// edge: the strobe's edge flag (low byte); the words after it are unused.
struct TrandWord {
    enum : uint8_t { position = 1, strobe, edge };
};
struct OddzWord {
    enum : uint8_t { clock = 1 };
};
struct OddsWord {
    enum : uint8_t { clock = 1, a, b, c, d, offset };
};
struct DitherWord {
    enum : uint8_t { clock = 1, chance, a, b, offset };
};
struct DithzrWord {
    enum : uint8_t { clock = 1, chance, value, offset };
};
struct DdithrWord {
    enum : uint8_t { clock = 1, chance };
};
struct RatizWord {
    enum : uint8_t { clock = 1, dither0, dither1, dither2, dither3 };
};

}  // namespace zun
