/*
 * Checks that the listed screen entries are filled before start-up calls them, and throws
 * StartUpError naming the first empty one.
 */
#include "engine/start_up_screen.h"

#include <string>
#include <utility>

namespace zun {

void check_start_up_screen(const StartUpScreen& screen) {
    // An entry that start-up or exit code calls belongs in this list, or a gap shows only at the
    // call.
    const std::pair<const char*, bool> entries[] = {
        {"select_page", bool(screen.select_page)},
        {"clear_page", bool(screen.clear_page)},
        {"clear_page_normal", bool(screen.clear_page_normal)},
        {"pointer_init", bool(screen.pointer_init)},
        {"pointer_hide", bool(screen.pointer_hide)},
        {"show_error_wait_key", bool(screen.show_error_wait_key)},
    };
    for (const auto& [name, filled] : entries)
        if (!filled) throw StartUpError(std::string("start-up: the screen entry ") + name + " is not filled");
}

}  // namespace zun
