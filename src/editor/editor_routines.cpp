#include "editor/editor_routines.h"

#include "editor/ap_bar.h"
#include "editor/editor_click.h"
#include "editor/hover_help.h"
#include "editor/page_frames.h"
#include "editor/palette_page.h"
#include "editor/panel_routines.h"
#include "editor/status_line.h"
#include "editor/time_readout.h"
#include "screen/error_report.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

void install_screen_routines(Program& p) {
    Routines& r = p.routines;
    r.select_page = [](Program& q, uint8_t page) { select_page(q, page); };
    r.clear_page = clear_page;
    r.clear_page_normal = clear_page_normal;
    r.load_palette_page = load_palette_page;
    r.scan_palette_positions = scan_palette_positions;
    r.draw_page_frames = draw_page_frames;
    r.highlight_button = [](Program& q, uint16_t cell) { highlight_button(q, cell); };
    r.show_halt_lamp = show_halt_lamp;
    r.show_error_wait_key = [](Program& q, std::string_view message) {
        show_error_text_wait_key(q, message);
    };
    r.pointer_init = pointer_init;
    r.pointer_show = pointer_show;
    r.pointer_hide = pointer_hide;
    install_panel_routines(p);
    install_editor_routines(p);
    install_ap_bar(p);
}

void install_status_line(Program& p, const HelpIndex& help) {
    remember_help_index(p, help);
    p.routines.show_banner = show_banner;
    p.routines.hover_help = hover_help;
    p.routines.show_time = show_time;
    p.routines.time_readout_due = time_readout_due_ns;
}

}  // namespace zun
