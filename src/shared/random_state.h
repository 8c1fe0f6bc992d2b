#pragma once
// The shared pseudo-random generator that every random module draws from. It lives for the
// whole run and is not part of the work space.

#include <cstdint>

namespace zun {

struct RandomState {
    uint16_t state = 0;
    uint8_t hold = 0;  // non-zero: every draw returns the same state
};

// One step of the generator: a permutation of the 65536 states.
constexpr uint16_t random_step(uint16_t s) {
    const uint16_t sum = static_cast<uint16_t>(s + 0x9248);
    return static_cast<uint16_t>((sum >> 3) | (sum << 13));
}

// Steps the shared state unless held; returns the current state (its low byte is the draw).
inline uint16_t random_draw(RandomState& random) {
    if (random.hold == 0) random.state = random_step(random.state);
    return random.state;
}

}  // namespace zun
