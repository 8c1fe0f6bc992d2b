/*
 * Joins the engine's start-up and exit steps to the screen toolkit by handing them a table of
 * screen routines, so the engine calls the screen only through that table.
 */
#include "main/program_start.h"

#include <optional>
#include <string>

#include "editor/page_select.h"
#include "engine/start_up.h"
#include "screen/error_report.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/text_pages.h"
#include "ui/ui_start.h"

namespace zun {

StartUpScreen program_screen() {
    StartUpScreen screen;
    screen.select_page = select_page;
    screen.clear_page = clear_page;
    screen.clear_page_normal = clear_page_normal;
    screen.pointer_init = pointer_init;
    screen.pointer_hide = pointer_hide;
    screen.show_error_wait_key = show_error_text_wait_key;
    return screen;
}

void start_program(Program& p, std::string_view command_tail) {
    // Checked first, so that the throw comes before pages, palette or devices have been touched.
    if (const std::optional<std::string_view> missing = missing_cancel_routine(p))
        throw StartUpError("start-up: the cancel routine " + std::string(*missing) + " is not installed");
    const StartUpScreen screen = program_screen();
    start_up_pages(p, screen);
    load_palette(p);
    start_up_devices(p, screen);
    start_ui(p, command_tail);
}

// The table is built anew here, so leaving depends on nothing kept from start_program.
void leave_program(Program& p, int code) { hide_mouse_and_exit(p, program_screen(), code); }

}  // namespace zun
