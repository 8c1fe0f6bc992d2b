#pragma once
// The DragEditor: edits one byte shown as two hexadecimal digits by horizontal mouse motion.
// A click on the field starts it, motion changes the value in place, the next click on the
// field (or any escape_command) ends it. While it runs the pointer is pinned and slowed.

#include <cstdint>

namespace zun {

struct Program;

// What the rhythm panel and the autoprogrammer bar call for a click on one of their number
// fields: ends a running DragEditor through escape_command; otherwise ends any other pending
// command first, so that its cancel routine runs, then starts the DragEditor on the byte at
// `value_address` of the data segment, shown at `field_cell` of the current page.
void drag_editor_start(Program& p, uint16_t field_cell, uint16_t value_address);
// The main loop's motion step while ui_state is 0Bh: the value follows the horizontal motion
// since the last look.
void drag_editor_update(Program& p, int16_t motion);
// The cancel routine (pointer hidden): highlight off, pointer free at its former speed.
void drag_editor_end(Program& p);

}  // namespace zun
