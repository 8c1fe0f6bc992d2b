/*
 * Turns a left click into an editor action. The cell is classified first and, on a work page,
 * matched to a module record; then the pending ui_state picks the handler, and only in idle or
 * while carrying does the kind of cell decide. Handlers for a second click receive the record or
 * none, and deal with a miss themselves.
 */
#include "editor/editor_click.h"

#include <optional>

#include "editor/calc_order.h"
#include "editor/hit_test.h"
#include "editor/input_drag.h"
#include "editor/magenta_edit.h"
#include "editor/module_carrying.h"
#include "editor/module_placing.h"
#include "editor/wiring.h"
#include "screen/cell_attributes.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/program.h"

namespace zun {

namespace {

// A click in idle or while carrying. Work-page actions need the module clicked; a module
// cell without a record (a box the records do not know) counts as no module.
void idle_click(Program& p, std::optional<uint16_t> record) {
    // Tested before the cell kind, so while something is carried a click anywhere drops it.
    if (p.part<PointerState>().carrying) return drop(p);
    const uint8_t kind = p.part<PointerState>().cell_kind;
    const bool palette = p.state.current_page == 0;
    if (kind == kAttrGlyph) {
        if (palette) return palette_pick(p, p.part<PointerState>().clicked_type);
        if (record) move_start(p, *record);
        return;
    }
    // Past the glyph case, the palette offers nothing to click, and the other actions need a
    // record to work on.
    if (palette || !record) return;
    switch (kind) {
    case kAttrOrder: return order_change_start(p, *record);
    case kAttrConstant:
    case kAttrWired: return input_drag_start(p, *record);
    case kAttrOutput: return wiring_start(p, *record);
    case kAttrMagenta: return magenta_edit_start(p, *record);
    default: return;
    }
}

// The module under a module cell of a work page; nothing for any other click.
std::optional<uint16_t> clicked_record(Program& p) {
    // classify_cell sets header_cell only for a module cell; searching after any other click would
    // use the header of an earlier one.
    if (p.state.current_page == 0 || !is_module_attr(p.part<PointerState>().cell_kind)) return std::nullopt;
    return find_instance_at_cursor(p);
}

}  // namespace

void editor_click(Program& p) {
    // The pointer stays hidden while the page is read, because the cell under it shows the
    // cursor's colour instead of its own attribute.
    pointer_hide(p);
    classify_cell(p);
    const std::optional<uint16_t> record = clicked_record(p);
    pointer_show(p);
    const uint8_t state = p.state.ui_state;
    switch (state) {
    case kUiIdle:
    case kUiCarryNew:
    case kUiCarryMove:
    case kUiCarryRevive: return idle_click(p, record);
    case kUiDeleteArmed: return delete_at_click(p, record);
    case kUiOrderChange: return change_calc_order(p, record);
    case kUiWiringArmed: return wiring_target(p, record);
    case kUiMagentaEdit:
    case kUiMagentaDrag: return value_entry_continuation(p);
    default: break;
    }
    // In these states the click itself does nothing more than end the pending command.
    if (state == kUiQuitArmed || state == kUiInputDrag || state == kUiDragEditor ||
        (state >= kUiExitArmed && state <= kUiCopyArmed))
        return escape_command(p);
    // A state not handled above just returns to idle; no cancel routine is called here.
    p.state.ui_state = kUiIdle;
}

// The routine ids are what arm_pending_command is given, as in order_change_start, so this table
// has to be filled before a command is cancelled.
void install_editor_routines(Program& p) {
    install_cancel_routine(p, CancelRoutine::cancel_move, cancel_move);
    install_cancel_routine(p, CancelRoutine::end_order_change, end_order_change);
    install_cancel_routine(p, CancelRoutine::end_wiring, end_wiring);
    install_cancel_routine(p, CancelRoutine::end_input_drag, end_input_drag);
    install_cancel_routine(p, CancelRoutine::end_magenta_edit, end_magenta_edit);
}

}  // namespace zun
