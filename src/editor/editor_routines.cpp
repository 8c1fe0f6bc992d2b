/*
 * Sets up the editor in one call: the module layer first, then the editor's own state parts, and
 * last the cancel routines that pending commands use to clean up.
 */
#include "editor/editor_routines.h"

#include "editor/drag_editor_state.h"
#include "editor/editor_click.h"
#include "editor/editor_state.h"
#include "editor/help_state.h"
#include "editor/panel_routines.h"
#include "editor/status_line.h"
#include "editor/undo_ring_state.h"
#include "modules/modules_install.h"
#include "shared/program.h"

namespace zun {

void install_editor(Program& p) {
    install_modules(p);
    p.install_part<EditorState>();
    p.install_part<DragEditorState>();
    p.install_part<HelpState>();
    p.install_part<UndoRingState>();
    install_panel_routines(p);
    install_editor_routines(p);
}

}  // namespace zun
