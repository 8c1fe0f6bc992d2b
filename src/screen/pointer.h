#pragma once
// The mouse: the driver's user event handler, the soft cursor (a recoloured cell), showing
// and hiding around every change of the shown page, slowing the pointer for value drags and
// pinning it to one cell.
//
// Calling rule: code that writes cells of the shown page calls pointer_hide, writes, sets
// `reread_cell` when the cell under the cursor may have changed, and calls pointer_show once.

#include <cstdint>

namespace zun {

struct Program;

inline constexpr uint16_t kMouseEventsAll = 0x1F;

// Whether a mouse driver is installed: the INT 33h vector's offset is not 0 and it does not
// point at a bare IRET. With one, resets it, keeps its sensitivity and hides the hardware
// cursor; without one, does nothing and returns false.
bool pointer_init(Program& p);
// Draws the soft cursor, or the carried image, and turns events on.
void pointer_show(Program& p);
// Turns events off and puts back the cell under the soft cursor, or the cells under the
// carried image. Repeating it is harmless.
void pointer_hide(Program& p);
// The driver's user routine: event mask, buttons and pointer position in pixels.
void pointer_event_handler(Program& p, uint16_t events, uint16_t buttons, uint16_t x, uint16_t y);

// Keeps the pointer position and divides the sensitivity (horizontal / 4, vertical and
// threshold / 2) for a value drag; pointer_restore_speed undoes both.
void pointer_slow_down(Program& p);
void pointer_restore_speed(Program& p);
// Pinning: the pointer cannot leave its cell and no soft cursor is drawn, while the motion
// counters still count, from the pin on. Unpinning restores the cursor, the full ranges and
// the speed.
void pin_pointer(Program& p);
void unpin_pointer(Program& p);

// Driver calls.
void mouse_set_ranges(Program& p, uint16_t x_min, uint16_t x_max, uint16_t y_min, uint16_t y_max);
void mouse_full_range(Program& p);
struct MousePosition {
    uint16_t buttons, x, y;
};
MousePosition mouse_position(Program& p);
// The cell of a pointer position, into cell_column, cell_row and cursor_cell.
void set_cursor_from(Program& p, uint16_t x, uint16_t y);

}  // namespace zun
