#pragma once
// The main program's console calls: DOS print and line input, the BIOS key wait and the
// BIOS text cursor.

#include <cstdint>

#include "shared/dos_call.h"

namespace zun {

struct Program;

// INT 21h 09h of a "$"-terminated text.
void dos_print(Program& p, FarText text);
// INT 21h 0Ah: byte 0 of the buffer holds its room including Enter.
void buffered_input(Program& p, FarText buffer);

// INT 16h 00h: waits for a key and returns it (scan code high, character low).
uint16_t bios_read_key(Program& p);

// BIOS video: cursor shape (CX = start line high, end line low) and position on a page.
// Bit 5 of the start line hides the cursor; 0607h is the usual underline.
inline constexpr uint16_t kCursorHidden = 0x2000;
inline constexpr uint16_t kCursorUnderline = 0x0607;
void set_cursor_shape(Program& p, uint16_t shape);
void set_cursor_position(Program& p, uint8_t page, uint8_t row, uint8_t column);

}  // namespace zun
