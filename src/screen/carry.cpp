#include "screen/carry.h"

#include <algorithm>

#include "screen/cell_attributes.h"
#include "screen/module_box_drawing.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kMaxRows = 25;
constexpr uint8_t kCarriedGlyphLight = 0x18;

pc::Segment backing_store(Program& p) { return pc::Segment(p.machine.memory(), kCarryBackingSegment); }

// Each cell of a box of `rows` rows from its frame cell.
template <typename Fn>
void for_box_cells(uint16_t frame_cell, uint16_t rows, Fn fn) {
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) fn(row, c, uint16_t(frame_cell + pc::kTextRowBytes * row + 2 * c));
}

}  // namespace

uint16_t template_rows_of(const Program& p, uint16_t template_offset) {
    return std::min(template_row_count(p, template_offset), kMaxRows);
}

void start_carrying(Program& p) {
    PointerState& ps = p.part<PointerState>();
    pointer_hide(p);
    const uint16_t rows = template_rows_of(p, ps.carry_template);
    // Mouse units are 8 to a cell. A 5-row image gets a lowest y of 160, row 20, and so ends on
    // row 24.
    mouse_set_ranges(p, 8, 631, 0, uint16_t(200 - 8 * rows));
    const MousePosition at = mouse_position(p);
    set_cursor_from(p, at.x, at.y);
    ps.pointer_hook = carry_hook;
    ps.carrying = 1;
    pointer_show(p);
}

void stop_carrying(Program& p) {
    PointerState& ps = p.part<PointerState>();
    // The pointer is hidden while the hook is still set, and shown again only once range and hook
    // are back to normal.
    pointer_hide(p);
    mouse_full_range(p);
    ps.pointer_hook = nullptr;
    ps.carrying = 0;
    pointer_show(p);
}

void carry_hook(Program& p, uint16_t old_cell, uint16_t new_cell) {
    const uint16_t template_offset = p.part<PointerState>().carry_template;
    // Restoring must come first. After a move by one column the two places share two columns, and
    // drawing first would keep image cells as background. The 2 subtracted leads from the glyph
    // cell to the frame cell on its left.
    restore_under_image(p, template_rows_of(p, template_offset), uint16_t(old_cell - 2));
    draw_carried_image(p, template_offset, uint16_t(new_cell - 2));
    const TextPage page = current_page_view(p);
    // The light is set on the page only, so the kept cells don't carry it and restoring removes
    // it.
    page.set_attr(new_cell, uint8_t(page.attr(new_cell) | kCarriedGlyphLight));
}

void draw_carried_image(Program& p, uint16_t template_offset, uint16_t frame_cell) {
    const TextPage page = current_page_view(p);
    const pc::Segment kept = backing_store(p);
    for_box_cells(frame_cell, template_rows_of(p, template_offset), [&](int row, int c, uint16_t cell) {
        // The cell is kept before it is overwritten, character low and attribute high: 41h with
        // attribute 07h becomes 0741h.
        kept.set_u16(cell, uint16_t(page.ch(cell) | page.attr(cell) << 8));
        const uint16_t word = template_word(p, template_offset, row, c);
        page.set_cell(cell, uint8_t(word), uint8_t(word >> 8));
    });
}

void restore_under_image(Program& p, uint16_t rows, uint16_t frame_cell) {
    const TextPage page = current_page_view(p);
    const pc::Segment kept = backing_store(p);
    for_box_cells(frame_cell, std::min(rows, kMaxRows), [&](int, int, uint16_t cell) {
        const uint16_t word = kept.u16(cell);
        page.set_cell(cell, uint8_t(word), uint8_t(word >> 8));
    });
}

void clear_module_cells(Program& p, uint16_t glyph_cell, uint16_t rows) {
    const TextPage page = current_page_view(p);
    for_box_cells(uint16_t(glyph_cell - 2), std::min(rows, kMaxRows),
                  [&](int, int, uint16_t cell) { page.set_cell(cell, 0, 0); });
}

void clear_carried_marks(Program& p, uint16_t glyph_cell, uint16_t rows) {
    const TextPage page = current_page_view(p);
    for_box_cells(uint16_t(glyph_cell - 2), std::min(rows, kMaxRows), [&](int, int, uint16_t cell) {
        // Characters stay, and 87h becomes 07h, which is_module_attr accepts again.
        page.set_attr(cell, uint8_t(page.attr(cell) & ~kAttrCarried));
    });
}

}  // namespace zun
