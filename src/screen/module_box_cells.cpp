/*
 * Reads and changes single cells of module boxes, on a record's own page, in the palette on page 0
 * and in the templates in the data segment. Descriptors lead to the template, whose header gives
 * the palette position and whose cells follow as character and attribute pairs.
 */
#include "screen/module_box_cells.h"

#include <algorithm>

#include "screen/cell_attributes.h"
#include "screen/module_box_drawing.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kMaxRows = 25;
// Four header bytes, then two bytes a cell, so column 2 of row 0 is at byte 8, its character byte.
constexpr uint16_t kTemplateCountCell = 4 + 2 * 2;  // row 0, column 2 of the cells
constexpr uint16_t kPalettePosition = 2;

uint16_t palette_count_cell(const Program& p, const TypeDescriptor& type) {
    // The stored position is the page offset of the box's first column; 4 bytes on is the third,
    // where the count stands.
    return uint16_t(p.ds.u16(uint16_t(type.template_offset() + kPalettePosition)) + 4);
}

}  // namespace

TextPage record_page(Program& p, const ModuleRecord& rec) {
    return TextPage(p.machine.memory(), rec.page_segment());
}

uint16_t record_rows(const Program& p, const ModuleRecord& rec) {
    const TypeDescriptor type(p.ds, rec.descriptor());
    return std::min(template_row_count(p, type.template_offset()), kMaxRows);
}

void clear_box(const TextPage& page, uint16_t glyph_cell, uint16_t rows) {
    for (int row = 0; row < std::min(rows, kMaxRows); ++row)
        for (int c = 0; c < 3; ++c) page.set_cell(box_cell(glyph_cell, row, c), 0, 0);
}

void show_order_number(const TextPage& page, uint16_t glyph_cell, uint16_t value) {
    const uint16_t at = box_cell(glyph_cell, 1, 0);
    page.show_decimal_word(at, value);
    // Only the first cell of the number gets this attribute here.
    page.set_attr(at, kAttrLabel);
}

uint8_t palette_count(Program& p, const TypeDescriptor& type) {
    return page_view(p, 0).ch(palette_count_cell(p, type));
}

void set_palette_count(Program& p, const TypeDescriptor& type, uint8_t ch) {
    page_view(p, 0).set_ch(palette_count_cell(p, type), ch);
}

void set_template_count(Program& p, const TypeDescriptor& type, uint8_t ch) {
    // This changes the template itself, not the screen; the palette's visible count needs
    // set_palette_count as well.
    p.ds.set_u8(uint16_t(type.template_offset() + kTemplateCountCell), ch);
}

uint16_t palette_glyph_cell(const Program& p, const TypeDescriptor& type) {
    // One cell right of the stored position, the column between frame and count.
    return uint16_t(p.ds.u16(uint16_t(type.template_offset() + kPalettePosition)) + 2);
}

}  // namespace zun
