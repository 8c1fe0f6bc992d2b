#pragma once
// The record words of the note output modules, named once for the handlers and the box rows.
// copies: the transpose copy (low byte) and the disable copy (high byte); flags: the channel
// input that chose the port of the sounding notes (low byte) and the dirty flag (high byte);
// the note slots fill the words from slots on, the spare word included.

#include <cstdint>

namespace zun {

// The autoprogrammed transpose of a new note output and of a cleared work space.
inline constexpr uint8_t kDefaultTranspose = 0x30;

struct NoteoWord {
    // clang-format off
    enum : uint8_t { channel = 1, mute, note1, velocity1, note2, velocity2, note3, velocity3,
                     note4, velocity4, velocity_offset, release_offset, transpose, copies,
                     flags, slots };
    // clang-format on
};
// transpose1 serves slots 1-4, transpose2 slots 5-8.
struct Noteo2Word {
    // clang-format off
    enum : uint8_t { channel = 1, mute, note1, velocity1, note2, velocity2, note3, velocity3,
                     note4, velocity4, note5, velocity5, note6, velocity6, note7, velocity7,
                     note8, velocity8, transpose1, transpose2, copies, flags, slots };
    // clang-format on
};

}  // namespace zun
