#pragma once
// Page 0's screen: from "tutor.scr" or the built-in PaletteScreen, and the palette positions
// of the module templates found on it.

namespace zun {

struct Program;

// Fills page 0 (the current page) from "tutor.scr" when the configuration asks for it and the
// file can be opened and read, else from PaletteScreen. Reports nothing: a file that opens
// but cannot be read gives the built-in screen too. A short file fills only the start.
void load_palette_page(Program& p);
// Copies PaletteScreen onto page 0.
void copy_palette_screen(Program& p);
// For every cell of page 0 with attribute exactly 07h and a character other than "0" and
// "$": the cell left of it becomes the palette position of that type's ModuleTemplate.
void scan_palette_positions(Program& p);

}  // namespace zun
