/*
 * Installs the workspace routines first, then adds the main loop's state part.
 */
#include "ui/ui_install.h"

#include "shared/program.h"
#include "ui/main_loop_state.h"
#include "workspace/workspace_routines.h"

namespace zun {

void install_ui(Program& p) {
    install_workspace_routines(p);
    p.install_part<MainLoopState>();
}

}  // namespace zun
