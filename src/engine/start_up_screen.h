#pragma once
// What start-up and exit need of the screen toolkit, which sits beside the engine: filled by
// the program's set-up and checked before start-up does anything.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace zun {

struct Program;

struct StartUpScreen {
    std::function<void(Program&, uint8_t page)> select_page;
    std::function<void(Program&)> clear_page;
    // The whole current page blank in normal attributes, as DOS expects to find it.
    std::function<void(Program&)> clear_page_normal;
    // Reports whether a mouse driver was found.
    std::function<bool(Program&)> pointer_init;
    std::function<void(Program&)> pointer_hide;
    std::function<void(Program&, std::string_view message)> show_error_wait_key;
};

// A start-up that cannot go on because the program was put together wrong.
struct StartUpError : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws StartUpError naming the first entry not filled.
void check_start_up_screen(const StartUpScreen& screen);

}  // namespace zun
