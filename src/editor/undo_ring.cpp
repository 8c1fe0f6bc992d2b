/*
 * Keeps page copies in a ring under a running position, with undo_written marking the filled
 * entries. The position names the entry to write next, so push copies before advancing and pop
 * looks one back.
 */
#include "editor/undo_ring.h"

#include "editor/ap_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

uint8_t current_index(const Program& p) { return WorkspaceGlobals(p.ds).ap_index(); }
// With eight entries, position 9 falls on entry 1 and gives bit 02h.
uint8_t entry_bit(uint8_t position) { return uint8_t(1u << (position % kUndoEntries)); }

}  // namespace

void undo_push(Program& p) {
    RuntimeState& s = p.state;
    ap_page_to_buffer(p, current_index(p), undo_entry(s.undo_position));
    s.undo_written |= entry_bit(s.undo_position);
    ++s.undo_position;
}

void undo_pop(Program& p) {
    RuntimeState& s = p.state;
    const uint8_t position = uint8_t(s.undo_position - 1);
    if (!(s.undo_written & entry_bit(position))) return;
    s.undo_position = position;
    buffer_to_ap_page(p, undo_entry(position), current_index(p));
    WorkspaceGlobals(p.ds).set_ap_reload(2);
}

void take_index_snapshot(Program& p) { ap_page_to_buffer(p, current_index(p), kIndexSnapshot); }

}  // namespace zun
