/*
 * Runs the edit of a magenta cell from the click to its end. magenta_edit_start notes the cell,
 * its kind and its word, then calls the click handler of the module's type. A handler that
 * finishes leads straight to escape_command; one that starts a drag leaves magenta_drag_update to
 * change the byte until value_entry_continuation runs the second half and escapes too. The calls
 * share MagentaEditState and the edited_record global.
 */
#include "editor/magenta_edit.h"

#include "editor/input_drag.h"
#include "editor/row_words.h"
#include "modules/click_protocol.h"
#include "modules/magenta_edit_state.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

constexpr uint8_t kPadChar = 0xB0;
constexpr uint8_t kStickyButtonChar = 0xB1;
constexpr uint8_t kUpArrowChar = 0x1E;

ModuleRecord edited(const Program& p) { return {p.ds, WorkspaceGlobals(p.ds).u16(globals::edited_record)}; }

// The byte a value drag changes: the low byte of the edited word, which may be the spare word.
std::optional<uint16_t> dragged_byte(const Program& p) {
    const ModuleRecord rec = edited(p);
    const uint16_t k = uint16_t(p.part<MagentaEditState>().value_word / 2);
    // One more than word_count is allowed, for the spare word: with 5 words, k may be 1 to 6. Zero
    // means that the cell belongs to no word.
    if (k == 0 || k > rec.word_count() + 1) return std::nullopt;
    return uint16_t(rec.address() + ModuleRecord::word_offset(k));
}

// Also marks the work as changed, except for the sticky button, which is why that test comes
// before the flag is set.
uint8_t kind_of(Program& p, uint8_t ch) {
    if (ch == kStickyButtonChar) return kMagentaPad;  // a sticky note is no change of its own
    p.state.changed |= 1;
    if (ch == kPadChar) return kMagentaPad;
    if (ch == kUpArrowChar) return kMagentaArrows;
    return kMagentaValue;
}

void run_click_handler(Program& p, const ModuleRecord& rec) {
    const std::optional<int> slot = slot_number(TypeDescriptor(p.ds, rec.descriptor()).click_slot());
    // A type without a slot number, or with one below kFirstClickSlot, has no handler and its edit
    // finishes at once.
    const ClickHandler handler =
        slot && *slot >= kFirstClickSlot ? p.part<ClickHandlers>().handler[size_t(*slot)] : nullptr;
    const ClickResult result = handler ? handler(p, rec) : ClickResult::finish();
    if (result.drag_started) {
        p.state.ui_state = kUiMagentaDrag;
        // Replaces the routine set by magenta_edit_start, so the next editor click reaches the
        // continuation this handler chose.
        p.part<MagentaEditState>().click_routine = result.continuation;
        return;
    }
    escape_command(p);
}

}  // namespace

void magenta_edit_start(Program& p, uint16_t record) {
    p.state.ui_state = kUiMagentaEdit;
    pointer_hide(p);
    pointer_slow_down(p);
    MagentaEditState& m = p.part<MagentaEditState>();
    const ModuleRecord rec(p.ds, record);
    m.action_record = record;
    // Kept in the globals as well because edited() finds the record there on later passes, while
    // end_input_drag uses action_record.
    WorkspaceGlobals(p.ds).set_u16(globals::edited_record, record);
    const std::optional<int> slot = slot_number(TypeDescriptor(p.ds, rec.descriptor()).click_slot());
    m.click_routine = slot ? ClickRoutine(*slot) : kNullCommand;
    m.action_cell = p.part<PointerState>().clicked_cell;
    m.cursor_cell = p.part<PointerState>().cursor_cell;
    const TextPage page = current_page_view(p);
    m.magenta_kind = kind_of(p, page.ch(m.action_cell));
    if (m.magenta_kind == kMagentaValue) {
        // Only a value is two digits wide, so only here are two cells lit.
        page.set_highlight(m.action_cell, true);
        page.set_highlight(uint16_t(m.action_cell + 2), true);
    }
    // Stored as twice the word number; dragged_byte halves it again.
    m.value_word = uint16_t(2 * magenta_word_of(page, p.part<PointerState>().header_cell, m.action_cell));
    if (m.magenta_kind == kMagentaValue) pin_pointer(p);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    p.part<PendingCommand>().cancel_routine = CancelRoutine::end_magenta_edit;
    p.state.magenta_edit_active = 1;
    // Must come last: the handler may end the edit before this call returns, so the cell, kind,
    // word and cancel routine have to be in place.
    run_click_handler(p, rec);
}

void magenta_drag_update(Program& p, int16_t motion) {
    const MagentaEditState& m = p.part<MagentaEditState>();
    // Pads and arrows have no number to drag, so motion is ignored for them.
    if (m.magenta_kind != kMagentaValue) return;
    const std::optional<uint16_t> at = dragged_byte(p);
    if (!at) return;
    pointer_hide(p);
    const uint8_t v = clamp_add(p.ds.u8(*at), motion);
    // Writes one byte, so the high byte of the word keeps its content.
    p.ds.set_u8(*at, v);
    const ModuleRecord rec = edited(p);
    record_page(p, rec).put_hex(m.action_cell, v);
    show_drag_readouts(p, rec.page_segment(), v, kAttrEditedMagenta);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void value_entry_continuation(Program& p) {
    // The state is idle before the continuation starts, so the continuation does not run inside
    // the drag state.
    p.state.ui_state = kUiIdle;
    p.state.magenta_edit_active = 0;
    if (const ClickContinuation then =
            p.part<ClickHandlers>().continuation_of(p.part<MagentaEditState>().click_routine))
        then(p, edited(p));
    escape_command(p);
}

void end_magenta_edit(Program& p) {
    MagentaEditState& m = p.part<MagentaEditState>();
    p.state.magenta_edit_active = 0;
    m.click_routine = kNullCommand;
    // A value cell was lit and pinned like a dragged input, so it shares that ending; the other
    // kinds have one cell to darken and were never pinned.
    if (m.magenta_kind == kMagentaValue) return end_input_drag(p);
    record_page(p, edited(p)).set_highlight(m.action_cell, false);
    p.part<PointerState>().reread_cell = 1;
    // Balances the pointer_slow_down in magenta_edit_start.
    pointer_restore_speed(p);
}

}  // namespace zun
