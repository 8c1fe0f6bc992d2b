#pragma once
// The record words of the random walk and seeded random modules, named once for the
// handlers and the box rows.

#include <cstdint>

namespace zun {

// The spare word: the position (low byte) and the clock edge flag (high byte).
struct RwalkWord {
    enum : uint8_t { clock = 1, hold, range, offset };
};
// state: the direction (low byte) and the clock edge flag (high byte); the spare word: the
// target (low byte) and the position (high byte).
struct VarivWord {
    enum : uint8_t { clock = 1, hold, range, offset, state };
};
// target: the target (low byte); the spare word: the position (low byte), the clock edge
// flag and the direction (high byte).
struct VarixWord {
    enum : uint8_t { clock = 1, hold, step, range, offset, target };
};
// generator: rand's own generator; the spare word: the last draw (low byte) and the clock
// edge flag (high byte).
struct RandWord {
    enum : uint8_t { clock = 1, hold, seed, limit, offset, generator };
};
// state: the last output (low byte) and the clock edge flag (high byte); the spare word: the
// table position.
struct RrandWord {
    enum : uint8_t { clock = 1, hold, seed, up_down, limit, state };
};

}  // namespace zun
