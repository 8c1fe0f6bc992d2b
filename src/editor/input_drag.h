#pragma once
// Input value drags: a click on an input makes it a constant (a wired input keeps the value
// it read) and horizontal mouse motion then changes that constant, clamped to 00h-FFh.

#include <cstdint>

namespace zun {

struct Program;

// The motion of one pass added to a byte, kept within 0..255.
uint8_t clamp_add(uint8_t value, int16_t motion);
// Shows a dragged value in the readout rows 10 and 11 of `page_segment` in `attr`.
void show_drag_readouts(Program& p, uint16_t page_segment, uint8_t value, uint8_t attr);

// A click on an input of `record` (ui_state 7 follows, the pointer pinned).
void input_drag_start(Program& p, uint16_t record);
// A pass with new motion in ui_state 7: the input follows the horizontal motion.
void input_drag_update(Program& p, int16_t motion);
// Cancel routine: the input goes dark, the pointer is freed, the readouts go back to normal.
void end_input_drag(Program& p);

}  // namespace zun
