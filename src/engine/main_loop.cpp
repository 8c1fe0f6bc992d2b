/*
 * Runs the endless loop: each turn polls the machine, makes one pass, and sleeps until the next
 * deadline if the scheduler was idle. A pass looks at the buttons once, then routes a right press
 * to the previous page, a left press by screen region, or motion to the active drag. Each way
 * through a pass ends in cycle_scheduler, so a click does not cost the cycle its turn.
 */
#include "engine/main_loop.h"

#include "engine/pass_deadline.h"
#include "pc/pc_constants.h"
#include "pc/regs.h"
#include "shared/button_look.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

void select_page_hidden(Program& p, uint8_t page) {
    call_routine(p.routines.pointer_hide, p);
    call_routine(p.routines.select_page, p, page);
    call_routine(p.routines.pointer_show, p);
}

// The DragEditor writes into the page it started on, so it holds the page like the drags.
bool value_edit_in_progress(const RuntimeState& s) {
    return s.value_drag_active != 0 || s.magenta_edit_active != 0 || s.drag_editor_active != 0;
}

// The SAVE command shows unsaved changes, unless the work space is scratch work ("_").
void show_changed_marker(Program& p) {
    RuntimeState& s = p.state;
    // changed_shown remembers what was last painted, so the cells are rewritten only when the flag
    // moves.
    if (s.changed == s.changed_shown) return;
    s.changed_shown = s.changed;
    const bool scratch = p.ds.u8(globals::workspace_name) == '_';
    const uint8_t attr = (s.changed & 1) && !scratch ? 0x03 : 0x01;
    const TextPage page0(p.machine.memory(), page_segment(0));
    call_routine(p.routines.pointer_hide, p);
    for (int c = 29; c <= 32; ++c) page0.set_attr(cell_offset(16, c), attr);
    p.pointer.reread_cell = 1;
    call_routine(p.routines.pointer_show, p);
}

void left_column_click(Program& p, uint8_t row) {
    RuntimeState& s = p.state;
    Routines& r = p.routines;
    if (row <= 7) return select_page_hidden(p, row);
    switch (row) {
    case 8:
        s.measure_counter = 0;
        // The next cycle counts this 1 down to 0 and starts measure 1.
        s.measure_countdown = 1;
        [[fallthrough]];
    case 9:
        p.timer.seconds_count = 0;
        // Any value but 0 makes the next cycle redraw the seconds, so the zero shows without
        // waiting for the timer.
        p.timer.second_flag = 2;
        return;
    case 13: return call_routine(r.escape_command, p);
    case 16: return call_routine(r.sab_button, p);
    default: break;
    }
    // The rest ignore clicks while a command is armed.
    if (s.ui_state != kUiIdle) return;
    if (row == 12) return call_routine(r.arm_delete, p);
    if (row == 14) return call_routine(r.hlt_button, p);
    if (row == 15) return call_routine(r.ano_button, p);
    if (row >= 17) return call_routine(r.mute_switch_click, p);
}

void left_press(Program& p) {
    const RuntimeState& s = p.state;
    Routines& r = p.routines;
    const uint8_t col = s.cell_column;
    const uint8_t row = s.cell_row;
    if (col <= 2) return left_column_click(p, row);
    if (s.current_page == 0) {
        if (row == 16) return call_routine(r.command_row_click, p);
        if (row >= 18 && row <= 21) return call_routine(r.file_list_click, p);
        // On page 0 the rows from 22 down take no clicks outside the left column.
        if (row >= 22) return;
        return call_routine(r.editor_click, p);
    }
    if (row == 0 && col >= 13 && col <= 37) return call_routine(r.ap_bar_click, p);
    if (row <= 9 && col >= 3 && col <= 11) return call_routine(r.rhythm_panel_click, p);
    call_routine(r.editor_click, p);
}

// Mouse function 0Bh returns the signed motion since the previous call and starts the count
// afresh, so a second read in the same pass would take motion away from the drag.
int16_t read_horizontal_motion(Program& p) {
    pc::Regs regs;
    regs.ax = 0x000B;
    p.machine.int86(pc::kMouseInterrupt, regs);
    return int16_t(regs.cx);
}

// Without a new press, motion drives the active drag. The count is the motion since the last
// look, so a pass is idle only when there was none and the row stayed.
void follow_motion(Program& p) {
    RuntimeState& s = p.state;
    MainLoopState& m = p.main_loop;
    const int16_t motion = read_horizontal_motion(p);
    if (motion == 0 && s.cell_row == m.last_row) {
        // A page change asked for during a value edit waits here until the edit is over and the
        // mouse rests. As 0 means no request, page 0 cannot be asked for this way.
        if (!value_edit_in_progress(s) && s.requested_page != 0) {
            const uint8_t page = s.requested_page;
            s.requested_page = 0;
            select_page_hidden(p, page);
        }
        return;
    }
    // The read has emptied the driver's count, so the motion has to be kept here before a drag
    // routine runs.
    m.last_motion = motion;
    m.last_column = s.cell_column;
    m.last_row = s.cell_row;
    switch (s.ui_state) {
    case kUiInputDrag: return call_routine(p.routines.input_drag_update, p);
    case kUiMagentaDrag: return call_routine(p.routines.magenta_drag_update, p);
    case kUiDragEditor: return call_routine(p.routines.drag_editor_update, p);
    default: return;
    }
}

}  // namespace

SchedulerOutcome main_loop_pass(Program& p) {
    RuntimeState& s = p.state;
    Routines& r = p.routines;
    if (s.current_page == 0) {
        call_routine(r.show_time, p);
        show_changed_marker(p);
    }
    call_routine(r.hover_help, p);

    const uint8_t buttons = look_at_buttons(p);
    // An exact match: left and right together in a new press fit neither test and go on to
    // follow_motion.
    if (buttons == (kButtonNewPress | kButtonRight)) {
        s.button_state &= uint8_t(~kButtonNewPress);
        // The press is used up even when an edit blocks the page change.
        if (!value_edit_in_progress(s)) select_page_hidden(p, s.previous_page);
        return cycle_scheduler(p);
    }
    WorkspaceGlobals g(p.ds);
    // Bit 0 of mute_set asks for a lamp refresh and is cleared first; bit 1, which picks the set
    // on show, is kept.
    if (g.mute_set() & 1) {
        g.set_u16(globals::mute_set, uint16_t(g.mute_set() & ~1u));
        call_routine(r.refresh_sab_lamps, p);
    }
    if (buttons == (kButtonNewPress | kButtonLeft)) {
        s.button_state &= uint8_t(~kButtonNewPress);
        left_press(p);
    } else {
        follow_motion(p);
    }
    return cycle_scheduler(p);
}

SchedulerOutcome main_loop_turn(Program& p) {
    p.machine.poll();
    const SchedulerOutcome outcome = main_loop_pass(p);
    // After a cycle the next turn starts at once; only an idle pass may sleep, and not when its
    // deadline has already passed.
    if (outcome != SchedulerOutcome::idle) return outcome;
    const int64_t due = next_pass_due_ns(p);
    if (due > p.machine.clock().now_ns()) p.machine.wait_for_event(due);
    return outcome;
}

// The passes' deadlines say when the ticks matter; the ticks owed are delivered on waking.
void main_loop(Program& p) {
    const pc::Registration sleeping = p.machine.sleep_through_ticks();
    for (;;) main_loop_turn(p);
}

}  // namespace zun
