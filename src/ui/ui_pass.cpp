/*
 * Runs one screen pass: ui_pass refreshes page 0, looks at the buttons once, then takes one of
 * three paths: a right press changes the page, a left press is routed and run, and otherwise
 * follow_motion drives a drag or serves a page request. Both press paths clear kButtonNewPress in
 * button_state, so that a press is handled once. MainLoopState carries the last row into the next
 * pass, where it helps decide whether the pass is idle.
 */
#include "ui/ui_pass.h"

#include "editor/ap_bar.h"
#include "editor/drag_editor.h"
#include "editor/editor_click.h"
#include "editor/hover_help.h"
#include "editor/input_drag.h"
#include "editor/left_column.h"
#include "editor/magenta_edit.h"
#include "editor/page_select.h"
#include "editor/rhythm_panel.h"
#include "editor/time_readout.h"
#include "pc/pc_constants.h"
#include "pc/regs.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/button_look.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "ui/click_routing.h"
#include "ui/main_loop_state.h"
#include "workspace/command_row.h"
#include "workspace/file_list.h"

namespace zun {

namespace {

// The DragEditor writes into the page it started on, so it holds the page like the drags.
bool value_edit_in_progress(const RuntimeState& s) {
    return s.value_drag_active != 0 || s.magenta_edit_active != 0 || s.drag_editor_active != 0;
}

// The SAVE command shows unsaved changes, unless the work space is scratch work ("_").
void show_changed_marker(Program& p) {
    RuntimeState& s = p.state;
    // changed_shown holds the value last drawn, so the pointer is hidden and the word rewritten
    // only after the flag has changed.
    if (s.changed == s.changed_shown) return;
    s.changed_shown = s.changed;
    const bool scratch = p.ds.u8(globals::workspace_name) == '_';
    const uint8_t attr = (s.changed & 1) && !scratch ? 0x03 : 0x01;
    const TextPage page0(p.machine.memory(), page_segment(0));
    pointer_hide(p);
    for (int i = 0; i < kCommandWordCells; ++i) page0.set_attr(cell_offset(kCommandRow, kSaveWord + i), attr);
    // The pointer may stand on one of these cells. The flag is set while it is hidden, so that the
    // cell is reread without the cursor in it.
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void reset_seconds(Program& p) {
    p.timer.seconds_count = 0;
    p.timer.second_flag = 2;
}

// Only the target is passed on. The page selection here and command_row_click read the cell from
// the state again, so it must still be the cell the target was chosen from.
void run_click(Program& p, ClickTarget target) {
    RuntimeState& s = p.state;
    switch (target) {
    case ClickTarget::none: return;
    case ClickTarget::select_page: return select_page_hidden(p, s.cell_row);
    case ClickTarget::reset_measure:
        s.measure_counter = 0;
        s.measure_countdown = 1;
        return reset_seconds(p);
    case ClickTarget::reset_seconds: return reset_seconds(p);
    case ClickTarget::arm_delete: return arm_delete(p);
    case ClickTarget::escape_command: return escape_command(p);
    case ClickTarget::hlt_button: return hlt_button(p);
    case ClickTarget::ano_button: return ano_button(p);
    case ClickTarget::sab_button: return sab_button(p);
    case ClickTarget::mute_switch: return mute_switch_click(p);
    case ClickTarget::command_row: return command_row_click(p);
    case ClickTarget::file_list: return file_list_click(p);
    case ClickTarget::ap_bar: return ap_bar_click(p);
    case ClickTarget::rhythm_panel: return rhythm_panel_click(p);
    case ClickTarget::editor: return editor_click(p);
    }
}

void run_drag(Program& p, DragTarget target, int16_t motion) {
    switch (target) {
    case DragTarget::none: return;
    case DragTarget::input_drag: return input_drag_update(p, motion);
    case DragTarget::magenta_drag: return magenta_drag_update(p, motion);
    case DragTarget::drag_editor: return drag_editor_update(p, motion);
    }
}

int16_t read_horizontal_motion(Program& p) {
    pc::Regs regs;
    // Mouse function 0Bh returns the horizontal count in CX and resets the counters, so a second
    // call in the same pass would take motion away from the drag. The count is signed: 0xFFFD
    // becomes -3.
    regs.ax = 0x000B;
    p.machine.int86(pc::kMouseInterrupt, regs);
    return int16_t(regs.cx);
}

// Without a new press, motion drives the active drag. The count is the motion since the last
// look, so a pass is idle only when there was none and the row stayed.
void follow_motion(Program& p) {
    RuntimeState& s = p.state;
    MainLoopState& m = p.part<MainLoopState>();
    const int16_t motion = read_horizontal_motion(p);
    if (motion == 0 && s.cell_row == m.last_row) {
        // A page request stays set until a pass with no motion and no edit in progress. Zero means
        // no request, so page 0 cannot be asked for this way.
        if (!value_edit_in_progress(s) && s.requested_page != 0) {
            const uint8_t page = s.requested_page;
            s.requested_page = 0;
            select_page_hidden(p, page);
        }
        return;
    }
    m.last_motion = motion;
    m.last_column = s.cell_column;
    m.last_row = s.cell_row;
    // After a purely vertical move the drag still runs, with a motion of 0.
    run_drag(p, motion_target(s.ui_state), motion);
}

}  // namespace

void select_page_hidden(Program& p, uint8_t page) {
    pointer_hide(p);
    select_page(p, page);
    pointer_show(p);
}

void ui_pass(Program& p) {
    RuntimeState& s = p.state;
    if (s.current_page == 0) {
        show_time(p);
        show_changed_marker(p);
    }
    hover_help(p);

    const uint8_t buttons = look_at_buttons(p);
    // The whole value is compared, so one with both button bits set matches neither test and goes
    // on to follow_motion.
    if (buttons == (kButtonNewPress | kButtonRight)) {
        // The press is used up even when an edit holds the page, so it does not change the page
        // later.
        s.button_state &= uint8_t(~kButtonNewPress);
        if (!value_edit_in_progress(s)) select_page_hidden(p, s.previous_page);
        return;
    }
    WorkspaceGlobals g(p.ds);
    if (g.mute_set() & 1) {
        // Bit 0 asks for one redraw of the lamps and is cleared here, the other bits kept: 5
        // becomes 4. A right press returns earlier and leaves it for a later pass.
        g.set_u16(globals::mute_set, uint16_t(g.mute_set() & ~1u));
        refresh_sab_lamps(p);
    }
    if (buttons == (kButtonNewPress | kButtonLeft)) {
        // Cleared before the click runs, because end_command assigns button_state itself and
        // clearing afterwards would undo that.
        s.button_state &= uint8_t(~kButtonNewPress);
        run_click(p, left_press_target(s));
    } else {
        follow_motion(p);
    }
}

}  // namespace zun
