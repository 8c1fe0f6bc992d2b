#include "ui/click_routing.h"

#include "screen/pending_state.h"
#include "shared/runtime_state.h"

namespace zun {

namespace {

ClickTarget left_column_target(const RuntimeState& s) {
    const uint8_t row = s.cell_row;
    if (row <= 7) return ClickTarget::select_page;
    switch (row) {
    case 8: return ClickTarget::reset_measure;
    case 9: return ClickTarget::reset_seconds;
    case 13: return ClickTarget::escape_command;
    case 16: return ClickTarget::sab_button;
    default: break;
    }
    // The rest ignore clicks while a command is armed.
    if (s.ui_state != kUiIdle) return ClickTarget::none;
    if (row == 12) return ClickTarget::arm_delete;
    if (row == 14) return ClickTarget::hlt_button;
    if (row == 15) return ClickTarget::ano_button;
    if (row >= 17) return ClickTarget::mute_switch;
    return ClickTarget::none;
}

}  // namespace

ClickTarget left_press_target(const RuntimeState& s) {
    const uint8_t col = s.cell_column;
    const uint8_t row = s.cell_row;
    if (col <= 2) return left_column_target(s);
    if (s.current_page == 0) {
        if (row == 16) return ClickTarget::command_row;
        if (row >= 18 && row <= 21) return ClickTarget::file_list;
        if (row >= 22) return ClickTarget::none;
        return ClickTarget::editor;
    }
    if (row == 0 && col >= 13 && col <= 37) return ClickTarget::ap_bar;
    if (row <= 9 && col >= 3 && col <= 11) return ClickTarget::rhythm_panel;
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
