#pragma once
// Carrying a module image with the pointer: the image is a template in the ModuleTemplate
// form (`carry_template`), drawn with its frame cell left of the cursor cell; the cells it
// covers are kept in the CarryBackingStore, a page-shaped buffer indexed like the page.

#include <cstdint>

namespace zun {

struct Program;

// Rows of the template at `template_offset`, limited to the 25 a page can take.
uint16_t template_rows_of(const Program& p, uint16_t template_offset);

// With `carry_template` set: limits the pointer so that the whole image fits the page (the
// glyph in columns 1 to 78 and rows 0 to 25 - rows), hooks the image to it and draws it.
void start_carrying(Program& p);
// Takes the image off, gives the pointer its full range back and unhooks it.
void stop_carrying(Program& p);
// The pointer hook while carrying: moves the image and lights its glyph cell.
void carry_hook(Program& p, uint16_t old_cell, uint16_t new_cell);

// Puts the template's cells on the current page from `frame_cell` and keeps what they cover.
void draw_carried_image(Program& p, uint16_t template_offset, uint16_t frame_cell);
// Puts the kept cells back.
void restore_under_image(Program& p, uint16_t rows, uint16_t frame_cell);

// The three cells of each row of a module box on the current page: 0000h, or bit 7 cleared.
void clear_module_cells(Program& p, uint16_t glyph_cell, uint16_t rows);
void clear_carried_marks(Program& p, uint16_t glyph_cell, uint16_t rows);

}  // namespace zun
