/*
 * Copies a box template from the data segment to a text page cell by cell, taking the height from
 * the template's first word.
 */
#include "screen/module_box_drawing.h"

#include "shared/program.h"

namespace zun {

uint16_t template_row_count(const Program& p, uint16_t template_offset) { return p.ds.u16(template_offset); }

uint16_t template_word(const Program& p, uint16_t template_offset, int row, int column) {
    // Cells start 4 bytes into the template, three words a row: row 2, column 1 is word 7, at
    // offset 4 + 14 = 18.
    return p.ds.u16(uint16_t(template_offset + 4 + 2 * (3 * row + column)));
}

void draw_module_box(Program& p, const TextPage& page, uint16_t glyph_cell, uint16_t template_offset) {
    const uint16_t rows = template_row_count(p, template_offset);
    const uint16_t frame = uint16_t(glyph_cell - 2);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint16_t word = template_word(p, template_offset, row, c);
            page.set_cell(uint16_t(frame + pc::kTextRowBytes * row + 2 * c), uint8_t(word),
                          uint8_t(word >> 8));
        }
}

}  // namespace zun
