#pragma once
// The editor's state of a magenta edit, which click handlers and their drag continuations
// read. `magenta_edit_active` itself stays in RuntimeState, where the main loop tests it.

#include <cstdint>

#include "modules/click_protocol.h"
#include "shared/module_record.h"
#include "shared/program_parts.h"
#include "shared/screen_text.h"

namespace zun {

struct MagentaEditState {
    static constexpr PartSlot kSlot = PartSlot::magenta;

    uint16_t action_record = 0;  // the module of the running action
    uint16_t action_cell = 0;    // page offset of the first cell of the clicked field
    uint16_t cursor_cell = 0;    // page offset of the cell really clicked
    uint8_t magenta_kind = kMagentaPad;
    ClickRoutine click_routine = kNullCommand;
    uint16_t value_word = 0;  // 2k for record word k of the edited field
};

// For an arrow pair: the up arrow is the field's first cell.
inline bool up_arrow_clicked(const MagentaEditState& m) { return m.cursor_cell == m.action_cell; }

// The box row of the clicked field (glyph row 0), or -1 when it lies above the box.
inline int clicked_box_row(const MagentaEditState& m, const ModuleRecord& rec) {
    const int from_glyph = int(m.action_cell) - int(rec.glyph_offset()) + 2;  // column 0 counts
    return from_glyph < 0 ? -1 : from_glyph / pc::kTextRowBytes;
}

}  // namespace zun
