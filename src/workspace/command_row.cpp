#include "workspace/command_row.h"

#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "workspace/copy_and_help.h"
#include "workspace/directory_list.h"
#include "workspace/page0_commands.h"
#include "workspace/page0_variables.h"
#include "workspace/path_field.h"
#include "workspace/workspace_names.h"

namespace zun {

namespace {

void set_word_highlight(Program& p, int word, bool on) {
    pointer_hide(p);
    const TextPage page0 = page_view(p, 0);
    for (int i = 0; i < kCommandWordCells; ++i) page0.set_highlight(cell_offset(kCommandRow, word + i), on);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

// EXIT and SAVE write to the disk, so they wait while it has no 64 KB free. The space is
// read at each click: the last listing may be from before a failed save, or space freed.
bool disk_has_room(Program& p) {
    read_free_units(p);
    return free_units(p) != 0;
}

}  // namespace

void highlight_command_word(Program& p, int word) { set_word_highlight(p, word, true); }
void unhighlight_command_word(Program& p, int word) { set_word_highlight(p, word, false); }

void arm_command(Program& p, uint8_t ui_state, int word, CancelRoutine cancel) {
    highlight_command_word(p, word);
    set_command_hold(p);
    arm_pending_command(p, ui_state, cancel);
}

// Hides first: the cell is reread for the cursor, which must not be drawn there when it is.
void end_command(Program& p) {
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    p.state.button_state = kButtonNewPress;
    pointer_hide(p);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void command_row_click(Program& p) {
    const uint8_t column = p.state.cell_column;
    // Each range ends at its word's last cell, so the blank before a word counts with it: column 8
    // is EXIT and 28 is SAVE.
    if (column <= 7) return quit_click(p);
    if (column <= 12) {
        if (disk_has_room(p)) exit_click(p);
        return;
    }
    if (column <= 17) return copy_click(p, column);
    if (column <= 22) return help_click(p);
    if (column <= 27) return zap_click(p);
    if (column <= 32) {
        if (disk_has_room(p)) save_click(p);
        return;
    }
    if (column <= 42) return name_entry(p);
    path_entry(p);
}

}  // namespace zun
