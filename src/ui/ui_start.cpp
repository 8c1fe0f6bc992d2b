#include "ui/ui_start.h"

#include "editor/left_column.h"
#include "editor/page_select.h"
#include "editor/palette_page.h"
#include "screen/pointer.h"
#include "screen/screen_helpers.h"
#include "shared/program.h"
#include "workspace/clear_workspace.h"
#include "workspace/workspace_routines.h"

namespace zun {

void load_palette(Program& p) {
    load_palette_page(p);
    scan_palette_positions(p);
}

void start_ui(Program& p, std::string_view command_tail) {
    const bool loaded = load_named_workspace(p, command_tail);
    draw_page0_displays(p);

    // select_page makes the page current before the call the one the right button returns to.
    p.state.current_page = loaded ? 0 : 1;
    select_page(p, uint8_t(loaded ? 1 : 0));

    pointer_show(p);
    p.state.button_state = kButtonNewPress;
    show_halt_lamp(p);
    refresh_sab_lamps(p);
}

}  // namespace zun
