#include "editor/panel_routines.h"

#include "editor/drag_editor.h"
#include "editor/left_column.h"
#include "editor/rhythm_panel.h"
#include "screen/pending_command.h"
#include "shared/program.h"

namespace zun {

void install_panel_routines(Program& p) {
    Routines& r = p.routines;
    r.escape_command = escape_command;
    r.arm_delete = arm_delete;
    r.hlt_button = hlt_button;
    r.ano_button = ano_button;
    r.sab_button = sab_button;
    r.mute_switch_click = mute_switch_click;
    r.refresh_sab_lamps = refresh_sab_lamps;
    r.rhythm_panel_click = rhythm_panel_click;
    r.drag_editor_update = drag_editor_update;
    install_cancel_routine(p, CancelRoutine::cancel_delete, cancel_delete);
    install_cancel_routine(p, CancelRoutine::drag_editor_end, drag_editor_end);
}

}  // namespace zun
