// The eleven bookmarks of the bar and what a click on one does in each mode.

#include "editor/ap_bar.h"
#include "editor/ap_pages.h"
#include "editor/undo_ring.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

// Page numbers sit two bytes apart and only the first byte of each pair is used here: bookmark 3
// is the byte at offset 6.
uint16_t bookmark_address(uint8_t k) { return uint16_t(globals::bookmarks + 2 * k); }

void jump_to_bookmark(Program& p, uint8_t page) {
    undo_push(p);
    if (page != WorkspaceGlobals(p.ds).ap_index()) go_to_index(p, page);
}

// The page lands on the current index, overwriting what was there, and the index itself stays.
// Without the enable bit the click does nothing and the mode is kept.
void fetch_bookmark(Program& p, uint8_t page) {
    if (!(p.state.ap_bar_mode & kApEnable)) return;
    undo_push(p);
    const WorkspaceGlobals g(p.ds);
    copy_ap_page(p, page, g.ap_index());
    g.set_ap_reload(2);
    set_ap_bar_mode(p, kApJump);
}

}  // namespace

uint8_t bookmark_page(Program& p, uint8_t k) { return p.ds.u8(bookmark_address(k)); }

void set_bookmark_page(Program& p, uint8_t k, uint8_t page) { p.ds.set_u8(bookmark_address(k), page); }

void go_to_index(Program& p, uint8_t index) {
    const WorkspaceGlobals g(p.ds);
    // Bookmark 0 takes the index being left: going from 5 to 9 leaves 5 there, so a jump to
    // bookmark 0 leads back.
    set_bookmark_page(p, 0, g.ap_index());
    g.set_u8(globals::ap_index, index);
    g.set_ap_reload(2);
    // Comes after the index is set, because restore_button compares the page at the index with
    // this snapshot.
    take_index_snapshot(p);
}

void bookmark_click(Program& p, uint8_t k) {
    if (k >= kBookmarkCount) return;
    // Read before go_to_index overwrites bookmark 0; read later, a click on bookmark 0 would find
    // the page it is already on.
    const uint8_t page = bookmark_page(p, k);
    switch (p.state.ap_bar_mode & kApModeMask) {
    case kApJump: return jump_to_bookmark(p, page);
    case kApFetch: return fetch_bookmark(p, page);
    case kApMark:
        set_bookmark_page(p, k, WorkspaceGlobals(p.ds).ap_index());
        return set_ap_bar_mode(p, kApJump);
    default: return;
    }
}

}  // namespace zun
