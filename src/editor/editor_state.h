#pragma once
// The work-page editor's own state between clicks: the CalcList entry held during an order
// change and the output selected for wiring. The module and cell of the running action are
// in MagentaEditState, which click handlers read too. None of it is saved.

#include <array>
#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct CalcEntry {
    uint16_t slot = 0;
    uint16_t record = 0;
};

struct EditorState {
    static constexpr PartSlot kSlot = PartSlot::editor;

    CalcEntry saved_entry;
    // Glyph and instance character of the module whose output is selected; a wired input
    // shows the same two characters.
    std::array<uint8_t, 2> wire_label{};
    uint8_t links_shown = 0;
};

}  // namespace zun
