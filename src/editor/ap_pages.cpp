/*
 * Moves 512-byte autoprogrammer pages between the two tables, where a page is a column, and flat
 * buffers in the work area. Both single-byte accessors share one address calculation, and the page
 * transfers are loops over them. Buffers are named by their offset in the work area.
 */
#include "editor/ap_pages.h"

#include "shared/program.h"

namespace zun {

namespace {

// Where byte i of a page lies: its table and the row's cell in column n.
const pc::Segment& table_of(const Program& p, uint16_t i) { return i < 256 ? p.ap_values : p.ap_settings; }
// The row is the high byte and the page the low byte: byte 105h of page 3 is cell 0503h of
// ap_settings.
uint16_t cell_of(uint8_t n, uint16_t i) { return uint16_t((i & 0xFF) << 8 | n); }

}  // namespace

uint8_t ap_page_byte(const Program& p, uint8_t n, uint16_t i) { return table_of(p, i).u8(cell_of(n, i)); }

void set_ap_page_byte(Program& p, uint8_t n, uint16_t i, uint8_t v) {
    table_of(p, i).set_u8(cell_of(n, i), v);
}

pc::Segment ap_work_area(Program& p) {
    // Segments count in units of 16 bytes, so kApWorkArea has to be a multiple of 16 or the
    // remainder is lost.
    return pc::Segment(p.machine.memory(), uint16_t(kSmallMemoriesSegment + kApWorkArea / 16));
}

void ap_page_to_buffer(Program& p, uint8_t n, uint16_t area_offset) {
    const pc::Segment area = ap_work_area(p);
    for (uint16_t i = 0; i < kApPageSize; ++i) area.set_u8(uint16_t(area_offset + i), ap_page_byte(p, n, i));
}

void buffer_to_ap_page(Program& p, uint16_t area_offset, uint8_t n) {
    const pc::Segment area = ap_work_area(p);
    for (uint16_t i = 0; i < kApPageSize; ++i) set_ap_page_byte(p, n, i, area.u8(uint16_t(area_offset + i)));
}

// Goes straight from column to column, so a page that insert_button or ap_delete_button holds in
// the scratch buffer survives the shifting.
void copy_ap_page(Program& p, uint8_t from, uint8_t to) {
    for (uint16_t i = 0; i < kApPageSize; ++i) set_ap_page_byte(p, to, i, ap_page_byte(p, from, i));
}

bool compare_buffers(Program& p, uint16_t a, uint16_t b) {
    const pc::Segment area = ap_work_area(p);
    for (uint16_t i = 0; i < kApPageSize; ++i)
        if (area.u8(uint16_t(a + i)) != area.u8(uint16_t(b + i))) return false;
    return true;
}

}  // namespace zun
