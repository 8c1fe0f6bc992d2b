#pragma once
// The A->B and HELP words of the command row: the letters of the A->B choices, and arming
// and cancelling both commands; the second click runs execute_copy or execute_help.

#include <cstdint>

namespace zun {

struct Program;

// The choice letters of "ABRXYZ0" into row 16, columns 14 and 17 of page 0 (characters only).
void show_copy_selectors(Program& p);

// Columns 13-17: 14 and 17 step the source and destination letters in any state; the
// others arm A->B when idle and the choices differ, and run it when it is armed.
void copy_click(Program& p, uint8_t column);
// Arming opens the info file; when it cannot be opened, or the ConfigBlock names none that
// may be opened, HELP stays unarmed.
void help_click(Program& p);

void cancel_copy(Program& p);
// Closes the info file too.
void cancel_help(Program& p);

}  // namespace zun
