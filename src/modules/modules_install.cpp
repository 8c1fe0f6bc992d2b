/*
 * Sets up the screen, then adds the click handler tables, which must exist before
 * bind_handler_family fills them.
 */
#include "modules/modules_install.h"

#include "modules/click_protocol.h"
#include "modules/magenta_edit_state.h"
#include "modules/system_call_state.h"
#include "screen/screen_install.h"
#include "shared/program.h"

namespace zun {

void install_modules(Program& p) {
    install_screen(p);
    p.install_part<ClickHandlers>();
    p.install_part<MagentaEditState>();
    p.install_part<SystemCallState>();
}

}  // namespace zun
