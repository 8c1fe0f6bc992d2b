#pragma once
// The undo ring's place: the position counts pushes modulo 256, the entry being the position
// modulo 8; bit k of `written` is set once entry k holds a pushed page. Not saved.

#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct UndoRingState {
    static constexpr PartSlot kSlot = PartSlot::undo_ring;

    uint8_t position = 0;
    uint8_t written = 0;
};

}  // namespace zun
