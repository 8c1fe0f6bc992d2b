/*
 * Ties two CancelRoutine values to their functions, so that code arming a command need only name
 * the value.
 */
#include "editor/panel_routines.h"

#include "editor/drag_editor.h"
#include "editor/left_column.h"
#include "screen/pending_command.h"
#include "shared/program.h"

namespace zun {

void install_panel_routines(Program& p) {
    install_cancel_routine(p, CancelRoutine::cancel_delete, cancel_delete);
    install_cancel_routine(p, CancelRoutine::drag_editor_end, drag_editor_end);
}

}  // namespace zun
