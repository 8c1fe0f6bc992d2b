/*
 * Turns the pointer's cell and the run-time state into a ClickTarget, and a ui_state into a
 * DragTarget, without changing either. left_press_target gives the left column precedence on each
 * page, then splits by page; the caller runs the result.
 */
#include "ui/click_routing.h"

#include "screen/pending_state.h"
#include "screen/screen_layout.h"
#include "shared/runtime_state.h"

namespace zun {

namespace {

ClickTarget left_column_target(const RuntimeState& s) {
    const uint8_t row = s.cell_row;
    // The row is also the page number: run_click selects page cell_row, so row 5 opens page 5.
    if (row <= 7) return ClickTarget::select_page;
    switch (row) {
    case kRowMeasure: return ClickTarget::reset_measure;
    case kRowSeconds: return ClickTarget::reset_seconds;
    case kRowEsc: return ClickTarget::escape_command;
    case kRowSab: return ClickTarget::sab_button;
    default: break;
    }
    // The rest ignore clicks while a command is armed.
    if (s.ui_state != kUiIdle) return ClickTarget::none;
    // The >= test catches the rest of the column, so the single rows come first. Rows 10 and 11
    // match nothing.
    if (row == kRowDel) return ClickTarget::arm_delete;
    if (row == kRowHlt) return ClickTarget::hlt_button;
    if (row == kRowAno) return ClickTarget::ano_button;
    if (row >= kFirstMuteRow) return ClickTarget::mute_switch;
    return ClickTarget::none;
}

}  // namespace

ClickTarget left_press_target(const RuntimeState& s) {
    const uint8_t col = s.cell_column;
    const uint8_t row = s.cell_row;
    if (col < kLeftColumnWidth) return left_column_target(s);
    if (s.current_page == 0) {
        if (row == 16) return ClickTarget::command_row;
        // Row 17 matches none of these tests and goes to the editor.
        if (row >= 18 && row <= 21) return ClickTarget::file_list;
        if (row >= 22) return ClickTarget::none;
        return ClickTarget::editor;
    }
    // Half-open range: column 12 lies between panel and bar and goes to the editor.
    if (row == 0 && col >= kBarColumn && col < kBarColumn + kBarCells) return ClickTarget::ap_bar;
    if (row < kRhythmPanelRows && col >= kRhythmPanelColumn && col < kRhythmPanelColumn + kRhythmPanelWidth)
        return ClickTarget::rhythm_panel;
    return ClickTarget::editor;
}

DragTarget motion_target(uint8_t ui_state) {
    switch (ui_state) {
    case kUiInputDrag: return DragTarget::input_drag;
    case kUiMagentaDrag: return DragTarget::magenta_drag;
    case kUiDragEditor: return DragTarget::drag_editor;
    default: return DragTarget::none;
    }
}

}  // namespace zun
