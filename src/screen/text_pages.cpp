/*
 * Switches the displayed text page and clears pages by writing cells straight into video memory.
 * show_page keeps the page numbers and the cached segment in the runtime state in step with the
 * BIOS display page. current_page_view and both clears work through that cached segment, not the
 * page number.
 */
#include "screen/text_pages.h"

#include "pc/pc_constants.h"
#include "screen/cell_attributes.h"
#include "screen/pointer_state.h"
#include "shared/config_block.h"
#include "shared/program.h"

namespace zun {

namespace {

void set_return_mark(const TextPage& page, uint8_t row, bool on) {
    page.set_highlight(cell_offset(row, 0), on);
    page.set_highlight(cell_offset(row, 1), on);
}

void bios_select_page(Program& p, uint8_t page) {
    pc::Regs r;
    r.set_ah(0x05);
    r.set_al(page);
    p.machine.int86(pc::kVideoInterrupt, r);
}

}  // namespace

// Only eight pages exist, whatever the configuration word holds.
uint8_t page_mask(const Program& p) { return uint8_t(ConfigBlock(p.ds).last_page() & 7); }

TextPage page_view(Program& p, uint8_t page) { return TextPage(p.machine.memory(), page_segment(page & 7)); }

TextPage current_page_view(Program& p) { return TextPage(p.machine.memory(), p.state.page_segment_now); }

void show_page(Program& p, uint8_t page) {
    RuntimeState& s = p.state;
    // With a mask of 3, a request for page 6 shows page 2.
    page &= page_mask(p);
    // Must come before previous_page changes, since that names the row to unmark: going from page
    // 2 (previous 5) to page 3 unmarks row 5 on page 2, then marks row 2 on page 3.
    set_return_mark(page_view(p, s.current_page), s.previous_page, false);
    s.previous_page = s.current_page;
    s.current_page = page;
    bios_select_page(p, page);
    s.page_segment_now = page_segment(page);
    set_return_mark(page_view(p, page), s.previous_page, true);
    // The cell under the pointer is another one now; the pointer_show after this reads it.
    p.part<PointerState>().reread_cell = 1;
}

void clear_page(Program& p) {
    const TextPage page = current_page_view(p);
    for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2)) page.set_cell(cell, 0, 0);
}

void clear_page_normal(Program& p) {
    const TextPage page = current_page_view(p);
    for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2))
        page.set_cell(cell, 0, kAttrGlyph);
}

}  // namespace zun
