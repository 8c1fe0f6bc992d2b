/*
 * Copies autoprogrammer pages between the current index and the ring or the snapshot. The position
 * names the entry the next push fills, so undo_pop looks one entry back.
 */
#include "editor/undo_ring.h"

#include "editor/ap_pages.h"
#include "editor/undo_ring_state.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

uint8_t current_index(const Program& p) { return WorkspaceGlobals(p.ds).ap_index(); }
uint8_t entry_bit(uint8_t position) { return uint8_t(1u << (position % kUndoEntries)); }

}  // namespace

void undo_push(Program& p) {
    UndoRingState& s = p.part<UndoRingState>();
    ap_page_to_buffer(p, current_index(p), undo_entry(s.position));
    s.written |= entry_bit(s.position);
    ++s.position;
}

void undo_pop(Program& p) {
    UndoRingState& s = p.part<UndoRingState>();
    const uint8_t position = uint8_t(s.position - 1);
    // At position 0 this tests position 255, entry 7, whose bit stays clear until the eighth push.
    // Popping clears no bits.
    if (!(s.written & entry_bit(position))) return;
    s.position = position;
    buffer_to_ap_page(p, undo_entry(position), current_index(p));
    WorkspaceGlobals(p.ds).set_ap_reload(2);
}

void take_index_snapshot(Program& p) { ap_page_to_buffer(p, current_index(p), kIndexSnapshot); }

}  // namespace zun
