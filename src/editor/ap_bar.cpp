/*
 * Turns a click on the autoprogrammer bar into an action: a table indexed by column serves the
 * buttons, and bookmark_click takes the columns after them. Index moves push an undo entry while
 * the index still has its old value. The mode and Enable share the byte ap_bar_mode, so the mode
 * buttons write it through set_ap_bar_mode, which leaves the other bits alone.
 */
#include "editor/ap_bar.h"

#include <array>

#include "editor/drag_editor.h"
#include "editor/undo_ring.h"
#include "screen/pending_command.h"
#include "screen/screen_layout.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

using BarAction = void (*)(Program&);

constexpr uint8_t kFirstColumn = kBarColumn;
constexpr uint8_t kFirstBookmarkColumn = kBarFirstBookmarkColumn;
constexpr uint8_t kLastColumn = kBarColumn + kBarCells - 1;
constexpr uint16_t kIndexField = cell_offset(0, kBarIndexColumn);

// Columns 13-26; the blanks at 18 and 23 do nothing.
constexpr std::array<BarAction, kFirstBookmarkColumn - kFirstColumn> kBarActions{
    undo_button, restore_button, enable_button, insert_button, ap_delete_button, nullptr,     index_up,
    index_drag,  index_drag,     index_down,    nullptr,       fetch_button,     mark_button, jump_button,
};

uint8_t mode_of(const Program& p) { return p.state.ap_bar_mode & kApModeMask; }

// The cast wraps the index within a byte: FFh + 1 gives 00h, and 00h - 1 gives FFh.
void step_index(Program& p, int step) {
    undo_push(p);
    go_to_index(p, uint8_t(WorkspaceGlobals(p.ds).ap_index() + step));
}

}  // namespace

void ap_bar_click(Program& p) {
    const uint8_t column = p.state.cell_column;
    if (column < kFirstColumn || column > kLastColumn) return;
    // Bookmark columns must leave here, because kBarActions ends at the column before them.
    if (column >= kFirstBookmarkColumn) return bookmark_click(p, uint8_t(column - kFirstBookmarkColumn));
    // Every button counts as an edit, even one that finds nothing to do.
    p.state.changed |= 1;
    if (const BarAction action = kBarActions[column - kFirstColumn]) action(p);
}

void set_ap_bar_mode(Program& p, uint8_t mode) {
    p.state.ap_bar_mode = uint8_t((p.state.ap_bar_mode & ~kApModeMask) | (mode & kApModeMask));
}

void enable_button(Program& p) { p.state.ap_bar_mode ^= kApEnable; }

void index_up(Program& p) { step_index(p, +1); }

void index_down(Program& p) { step_index(p, -1); }

// The DragEditor changes the index in place, without a reload or a new snapshot; the click
// that ends it must not push again.
void index_drag(Program& p) {
    if (p.state.ui_state == kUiDragEditor) return escape_command(p);
    undo_push(p);
    // The drag does not pass through go_to_index, so bookmark 0 has to receive the old index here,
    // before motion overwrites ap_index.
    set_bookmark_page(p, 0, WorkspaceGlobals(p.ds).ap_index());
    drag_editor_start(p, kIndexField, globals::ap_index);
}

// Clicked while Fetch is on, it pushes an undo entry and falls back to Jump. From another mode it
// needs Enable; without it the bar is left in kApNoMode.
void fetch_button(Program& p) {
    if (mode_of(p) == kApFetch) {
        set_ap_bar_mode(p, kApJump);
        return undo_push(p);
    }
    set_ap_bar_mode(p, (p.state.ap_bar_mode & kApEnable) ? kApFetch : kApNoMode);
}

// Works like Fetch, but can be selected with Enable off.
void mark_button(Program& p) {
    if (mode_of(p) == kApMark) {
        set_ap_bar_mode(p, kApJump);
        return undo_push(p);
    }
    set_ap_bar_mode(p, kApMark);
}

void jump_button(Program& p) { set_ap_bar_mode(p, kApJump); }

}  // namespace zun
