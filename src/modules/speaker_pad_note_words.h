#pragma once
// The record words of the speaker, push-pad and sticky-note modules, named once for the
// handlers and the box rows.

#include <cstdint>

namespace zun {

struct BopoWord {
    enum : uint8_t { gate = 1, pitch, state };
};
// The value cells drag the low byte of value; the arrows step the output.
struct PushcWord {
    enum : uint8_t { value = 1 };
};
// stikya, stikyb and stikyc: the click sets entry to the type's sticky-note table entry.
struct StickyNoteWord {
    enum : uint8_t { entry = 1 };
};

}  // namespace zun
