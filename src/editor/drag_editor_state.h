#pragma once
// The DragEditor's field and value while it runs; `drag_editor_active` itself stays in
// RuntimeState, where the calculation cycle tests it.

#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct DragEditorState {
    static constexpr PartSlot kSlot = PartSlot::drag_editor;

    uint16_t field_cell = 0;     // page offset of the first of the two digit cells
    uint16_t value_address = 0;  // data-segment offset of the edited byte
    uint8_t field_page = 0;      // the page the field was clicked on
};

}  // namespace zun
