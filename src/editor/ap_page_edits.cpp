// The bar's page edits: Undo, Restore, Insert and Delete.

#include "editor/ap_bar.h"
#include "editor/ap_pages.h"
#include "editor/undo_ring.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

bool enabled(const Program& p) { return (p.state.ap_bar_mode & kApEnable) != 0; }

// Insert and Delete shift pages above the index, so FFh has none to shift.
bool may_shift_pages(const Program& p) { return enabled(p) && WorkspaceGlobals(p.ds).ap_index() != 0xFF; }

}  // namespace

void undo_button(Program& p) {
    if (enabled(p)) undo_pop(p);
}

void restore_button(Program& p) {
    if (!enabled(p)) return;
    const WorkspaceGlobals g(p.ds);
    ap_page_to_buffer(p, g.ap_index(), kScratchPage);
    if (compare_buffers(p, kScratchPage, kIndexSnapshot)) return;
    undo_push(p);
    buffer_to_ap_page(p, kIndexSnapshot, g.ap_index());
    g.set_ap_reload(2);
}

// The last page comes in at the index and the pages from the index up move one higher;
// bookmarks follow their pages.
void insert_button(Program& p) {
    if (!may_shift_pages(p)) return;
    const WorkspaceGlobals g(p.ds);
    const uint8_t index = g.ap_index();
    ap_page_to_buffer(p, 0xFF, kScratchPage);
    for (unsigned n = 0xFF; n > index; --n) copy_ap_page(p, uint8_t(n - 1), uint8_t(n));
    buffer_to_ap_page(p, kScratchPage, index);
    for (uint8_t k = 0; k < kBookmarkCount; ++k) {
        const uint8_t page = bookmark_page(p, k);
        if (page == 0xFF)
            set_bookmark_page(p, k, index);
        else if (page >= index)
            set_bookmark_page(p, k, uint8_t(page + 1));
    }
    set_bookmark_page(p, 0, index);
    g.set_ap_reload(2);
}

// The page at the index moves to the end and the pages above it one lower.
void ap_delete_button(Program& p) {
    if (!may_shift_pages(p)) return;
    const WorkspaceGlobals g(p.ds);
    const uint8_t index = g.ap_index();
    ap_page_to_buffer(p, index, kScratchPage);
    for (unsigned n = index; n < 0xFF; ++n) copy_ap_page(p, uint8_t(n + 1), uint8_t(n));
    buffer_to_ap_page(p, kScratchPage, 0xFF);
    for (uint8_t k = 0; k < kBookmarkCount; ++k) {
        const uint8_t page = bookmark_page(p, k);
        if (page == index)
            set_bookmark_page(p, k, 0xFF);
        else if (page > index)
            set_bookmark_page(p, k, uint8_t(page - 1));
    }
    set_bookmark_page(p, 0, 0xFF);
    g.set_ap_reload(2);
}

}  // namespace zun
