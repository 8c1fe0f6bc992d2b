#pragma once
// The mouse, soft cursor and carried image state of the editor, and the hit-test results.
// None of it is saved with the work space.

#include <array>
#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct Program;

// Runs after each mouse event with the old and the new cursor cell.
using PointerHook = void (*)(Program&, uint16_t old_cell, uint16_t new_cell);

inline constexpr uint8_t kSoftCursorAttr = 0x17;

struct PointerState {
    static constexpr PartSlot kSlot = PartSlot::pointer;

    uint16_t cursor_cell = 0;                    // cell_offset(cell_row, cell_column)
    uint8_t soft_cursor_attr = kSoftCursorAttr;  // 0: no soft cursor
    uint16_t saved_cursor_cell = 0;              // the real word of the cell under the soft cursor
    uint8_t reread_cell = 1;                     // the first pointer_show reads the cell it lands on
    uint8_t keep_cell = 0;
    uint8_t saved_soft_cursor_attr = 0;
    std::array<uint16_t, 3> saved_sensitivity{};  // horizontal, vertical, threshold
    uint16_t saved_mouse_x = 0;
    uint16_t saved_mouse_y = 0;
    uint8_t carrying = 0;
    PointerHook pointer_hook = nullptr;
    uint16_t carry_template = 0;  // data-segment offset of the template being carried
    // The driver's far address of pointer_event_handler once registered (segment 0: not yet).
    uint16_t handler_offset = 0;
    uint16_t handler_segment = 0;

    // Hit-test results.
    uint8_t cell_kind = 0;
    uint16_t clicked_cell = 0;
    uint16_t header_cell = 0;
    uint16_t clicked_type = 0;  // TypeDescriptor address

    // Set by each caller of show_decimal and show_note just before the call.
    uint8_t readout_attr = 0x01;
};

}  // namespace zun
