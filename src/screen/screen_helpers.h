#pragma once
// Small helpers of the screen routines: readouts, bit arithmetic, characters, buttons that
// light on all pages, and the command hold.

#include <cstdint>

#include "shared/screen_text.h"

namespace zun {

struct Program;

// Three decimal digits with leading zeros ("000" to "255"). Attributes stay, except while a
// value drag or magenta edit runs, when the three cells take `readout_attr`.
void show_decimal(Program& p, uint8_t value, const TextPage& page, uint16_t cell);
// Note and octave in three cells: ":" or "#", the letter, the octave as one hexadecimal
// digit, of value AND 7Fh. Attributes as for show_decimal.
void show_note(Program& p, uint8_t value, const TextPage& page, uint16_t cell);

// Number of the lowest set bit of a non-zero mask (16 for 0).
int lowest_set_bit(uint16_t mask);
// The bit of number n AND 15.
uint16_t bit_mask(int n);
uint8_t to_upper(uint8_t ch);

// Set or clear bit 3 of the three cells at `cell` on all eight pages (whatever the configured
// highest page), with the mouse hidden and the cell under it re-read.
void highlight_button(Program& p, uint16_t cell);
void unhighlight_button(Program& p, uint16_t cell);
// Clears bit 3 of the eight cells of the selected file name at `cell` on page 0.
void unhighlight_file_name(Program& p, uint16_t cell);

// Lights HLT on all pages from hold bit 1, then clear_command_hold.
void show_halt_lamp(Program& p);
void set_command_hold(Program& p);
// Clears hold bit 2 and sets up a new measure for the next calculation cycle.
void clear_command_hold(Program& p);

}  // namespace zun
