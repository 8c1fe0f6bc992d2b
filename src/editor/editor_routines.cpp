#include "editor/editor_routines.h"

#include "editor/editor_click.h"
#include "editor/panel_routines.h"
#include "editor/status_line.h"

namespace zun {

void install_editor(Program& p) {
    install_panel_routines(p);
    install_editor_routines(p);
}

void install_status_line(Program& p, const HelpIndex& help) { remember_help_index(p, help); }

}  // namespace zun
