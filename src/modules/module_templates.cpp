/*
 * Flattens a box into a list of cells and stores it in the data segment, where the readers find it
 * again by the same layout. A template is a 4-byte header followed by two bytes per cell, with
 * three cells to a row.
 */
#include "modules/module_templates.h"

namespace zun {
namespace {

uint8_t frame_attr(uint8_t frame) { return frame == kFrameMidiOut ? kMidiFrameAttr : kFrameAttr; }

void add_order_row(std::vector<TemplateCell>& cells) {
    cells.push_back({kOrderRowLabel, kFrameAttr});
    cells.push_back({'0', kOrderAttr});
    cells.push_back({'0', kOrderAttr});
}

}  // namespace

std::vector<TemplateCell> template_cells(const ModuleBox& box) {
    std::vector<TemplateCell> cells = {
        {box.frame, frame_attr(box.frame)},
        {box.code, kGlyphAttr},
        {uint8_t(box.instances == Instances::single ? '$' : '0'), kGlyphAttr},
    };
    add_order_row(cells);
    for (const BoxRow& row : box.rows) cells.insert(cells.end(), row.cells.begin(), row.cells.end());
    return cells;
}

std::vector<TemplateCell> inert_template_cells() {
    std::vector<TemplateCell> cells = {{kInertFrame, kFrameAttr}, {0x00, kGlyphAttr}, {'0', kGlyphAttr}};
    add_order_row(cells);
    return cells;
}

uint32_t write_template(pc::Segment ds, uint16_t at, const std::vector<TemplateCell>& cells) {
    ds.set_u16(at, uint16_t(cells.size() / 3));
    ds.set_u16(uint16_t(at + 2), 0);
    // Kept wider than 16 bits so that a template filling the segment returns 10000h, not 0.
    uint32_t off = at + 4u;
    for (const TemplateCell& cell : cells) {
        ds.set_u8(uint16_t(off), cell.ch);
        ds.set_u8(uint16_t(off + 1), cell.attr);
        off += 2;
    }
    return off;
}

uint16_t template_rows(pc::Segment ds, uint16_t at) { return ds.u16(at); }

TemplateCell template_cell(pc::Segment ds, uint16_t at, int row, int column) {
    // Row 2, column 1 is cell 7, at byte 4 + 14 = 18 of the template. Nothing is checked here: the
    // row must be below template_rows and the column 0 to 2.
    const uint16_t off = uint16_t(at + 4 + 2 * (3 * row + column));
    return {ds.u8(off), ds.u8(uint16_t(off + 1))};
}

}  // namespace zun
