/*
 * Turns a clicked row into a word number by counting cells of the same screen column, so the
 * results depend on the attributes on the page at the time of the call.
 */
#include "editor/row_words.h"

#include "screen/cell_attributes.h"

namespace zun {

uint16_t input_word_of(const TextPage& page, uint16_t cell) {
    uint16_t k = 0;
    // Signed, so that stepping above row 0 ends the loop.
    for (int at = cell; at >= 0; at -= pc::kTextRowBytes) {
        const uint8_t a = page.attr(uint16_t(at));
        if (a != kAttrConstant && a != kAttrWired) break;
        ++k;
    }
    return k;
}

uint16_t magenta_word_of(const TextPage& page, uint16_t glyph_cell, uint16_t cell) {
    const int column = cell % pc::kTextRowBytes;
    uint16_t k = 0;
    for (int row_start = glyph_cell - glyph_cell % pc::kTextRowBytes + pc::kTextRowBytes;
         row_start < cell - column; row_start += pc::kTextRowBytes)
        if (page.attr(uint16_t(row_start + column)) != kAttrOutput) ++k;
    return k;
}

}  // namespace zun
