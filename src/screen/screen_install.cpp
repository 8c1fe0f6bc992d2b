/*
 * Installs the state parts that the screen routines fetch through p.part, so it must run before
 * them.
 */
#include "screen/screen_install.h"

#include "screen/pending_state.h"
#include "screen/pointer_state.h"
#include "screen/sticky_note_state.h"
#include "shared/program.h"

namespace zun {

void install_screen(Program& p) {
    p.install_part<PointerState>();
    p.install_part<PendingCommand>();
    p.install_part<StickyNoteState>();
}

}  // namespace zun
