#pragma once
// Magenta cells (autoprogrammer values, pads, sticky-note buttons, arrow pairs): the editor
// prepares the edit and runs the type's click handler, which finishes at once or leaves a
// value drag whose continuation runs at the next editor click.

#include <cstdint>

namespace zun {

struct Program;

// A click on a magenta cell of `record` (ui_state 9, then idle or 0Ah).
void magenta_edit_start(Program& p, uint16_t record);
// A pass with new motion in ui_state 0Ah: a value cell follows the horizontal motion.
void magenta_drag_update(Program& p, int16_t motion);
// An editor click in ui_state 9 or 0Ah: the handler's continuation, then escape_command.
void value_entry_continuation(Program& p);
// Cancel routine of states 9 and 0Ah.
void end_magenta_edit(Program& p);

}  // namespace zun
