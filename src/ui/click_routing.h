#pragma once
// Where a left press goes, by the screen zone under the pointer, and which drag follows the
// motion: decided from the run-time state alone, so that the pass only runs what is chosen.

#include <cstdint>

namespace zun {

struct RuntimeState;

enum class ClickTarget : uint8_t {
    none,
    select_page,     // left column rows 0-7: that page
    reset_measure,   // row 8: measure and seconds to zero
    reset_seconds,   // row 9
    arm_delete,      // row 12
    escape_command,  // row 13
    hlt_button,      // row 14
    ano_button,      // row 15
    sab_button,      // row 16
    mute_switch,     // rows 17-24
    command_row,     // page 0, row 16
    file_list,       // page 0, rows 18-21
    ap_bar,          // work pages, row 0 columns 13-37
    rhythm_panel,    // work pages, rows 0-9 columns 3-11
    editor,          // the rest of a page
};

enum class DragTarget : uint8_t { none, input_drag, magenta_drag, drag_editor };

// The target of a new left press at (cell_row, cell_column) of the current page.
ClickTarget left_press_target(const RuntimeState& s);
// The drag that the motion of a pass drives in this ui_state.
DragTarget motion_target(uint8_t ui_state);

}  // namespace zun
