/*
 * Fills a fresh Program in a fixed order, beginning with the configuration block in its data
 * segment.
 */
#include "main/program_setup.h"

#include "editor/editor_routines.h"
#include "editor/status_line.h"
#include "main/config_section.h"
#include "modules/module_families.h"
#include "modules/module_library.h"
#include "shared/program.h"
#include "ui/ui_install.h"
#include "workspace/clear_workspace.h"

namespace zun {

void set_up_program(Program& p) {
    load_config_section(p.ds);
    const ModuleLibrary library = install_module_library(p.ds, pc::Segment(p.machine.memory(), kHelpSegment));
    install_ui(p);
    bind_module_handlers(p);
    // The library must be installed before this, since its help index is handed on here.
    remember_help_index(p, library.help);
    init_workspace_memories(p);
}

}  // namespace zun
