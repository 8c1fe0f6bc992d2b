#pragma once
// Where a placed module's cells are: its page, its box rows, its order number, and palette
// entries on page 0. Box column 0 is the frame column, 1 the glyph, 2 the instance character.

#include <cstdint>

#include "shared/module_record.h"
#include "shared/screen_text.h"

namespace zun {

struct Program;

// The cell of box row `row`, column `column` of a box whose glyph is at `glyph_cell`.
constexpr uint16_t box_cell(uint16_t glyph_cell, int row, int column) {
    return uint16_t(glyph_cell - 2 + pc::kTextRowBytes * row + 2 * column);
}

// The page a record is drawn on, whether shown or not.
TextPage record_page(Program& p, const ModuleRecord& rec);
// Rows of the record's type template, limited to a page.
uint16_t record_rows(const Program& p, const ModuleRecord& rec);

// Writes 0000h into the three cells of each box row on `page`.
void clear_box(const TextPage& page, uint16_t glyph_cell, uint16_t rows);
// Three digits in row 1 from the frame column, the hundreds digit as a label.
void show_order_number(const TextPage& page, uint16_t glyph_cell, uint16_t value);

// A type's count character, on its palette entry of page 0 and in its template; the
// template's copy never shows "X".
uint8_t palette_count(Program& p, const TypeDescriptor& type);
void set_palette_count(Program& p, const TypeDescriptor& type, uint8_t ch);
void set_template_count(Program& p, const TypeDescriptor& type, uint8_t ch);
// The glyph cell of the type's palette entry on page 0.
uint16_t palette_glyph_cell(const Program& p, const TypeDescriptor& type);

}  // namespace zun
