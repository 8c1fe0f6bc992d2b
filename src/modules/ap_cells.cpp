/*
 * Moves autoprogrammed values between a module's record in the data segment and its table cell,
 * with ap_access choosing the direction on each pass and ap_write_back merging the bits.
 */
#include "modules/ap_cells.h"

#include "modules/box_cells.h"
#include "shared/workspace_globals.h"

namespace zun {

uint16_t ap_cell(pc::Segment ds, uint16_t bank, const ModuleRecord& rec) {
    return ap_cell(bank, rec.instance(), WorkspaceGlobals(ds).ap_index());
}

bool is_reload_pass(pc::Segment ds) { return (WorkspaceGlobals(ds).ap_reload() & 1) != 0; }

ApCopy ap_word(const ModuleRecord& rec, uint16_t k) {
    return {low_byte(rec, k).address(), high_byte(rec, k).address()};
}

ApCopy ap_spare_word(const ModuleRecord& rec) {
    return {spare_low(rec).address(), spare_high(rec).address()};
}

uint8_t ap_write_back(pc::Segment table, uint16_t cell, uint8_t copy, uint8_t mask) {
    // Cell 5Ah, copy 33h and mask 0Fh store 53h and return 03h.
    table.set_u8(cell, uint8_t((table.u8(cell) & ~mask) | (copy & mask)));
    return uint8_t(copy & mask);
}

ApAccess ap_access(pc::Segment ds, pc::Segment table, uint16_t cell, const ApCopy& word, uint8_t mask) {
    const uint8_t v = table.u8(cell);
    if (is_reload_pass(ds)) {
        ds.set_u8(word.copy, v);
        return {v, true};
    }
    const uint8_t dirty = ds.u8(word.dirty);
    // A clean copy yields the whole table byte, unmasked, and the copy itself is left as it was.
    if ((dirty & kApDirty) == 0) return {v, false};
    ds.set_u8(word.dirty, uint8_t(dirty & ~kApDirty));
    return {ap_write_back(table, cell, ds.u8(word.copy), mask), true};
}

}  // namespace zun
