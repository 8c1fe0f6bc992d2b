#pragma once
// The sticky-note editor's state between openings: whether typing inserts or overwrites,
// which the Ins key toggles. Not saved.

#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct StickyNoteState {
    static constexpr PartSlot kSlot = PartSlot::sticky_note;

    uint8_t insert_mode = 1;  // bit 0: typing inserts
};

}  // namespace zun
