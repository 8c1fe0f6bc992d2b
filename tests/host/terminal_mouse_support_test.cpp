/*
 * Checks which terminals are offered the mouse, from the TERM name and the terminal's mouse
 * capability. Known names pass without the capability and an unknown name passes with it, but
 * "linux" is refused even so. "stv52" shows that beginning with "st" is not enough.
 */
#include "host/terminal_mouse_support.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalMouseSupport, KnownTerminalsAndTheMouseCapability) {
    struct Case {
        const char* term;
        bool has_mouse_key;
        bool offered;
    };
    // clang-format off
    const Case cases[] = {
        {"xterm-256color", true, true}, {"xterm", false, true},   {"tmux-256color", true, true},
        {"screen", false, true},        {"st-256color", false, true}, {"foot", false, true},
        {"somenewterm", true, true},    {"vt100", false, false},  {"stv52", false, false},
        {"linux", true, false},         {"dumb", false, false},   {"", false, false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(host::terminal_offers_mouse(c.term, c.has_mouse_key), c.offered) << c.term;
}

}  // namespace
