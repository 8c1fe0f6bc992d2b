#include "host/terminal_mouse_support.h"

#include <array>

namespace host {

namespace {

// clang-format off
// Families of terminal emulators that track the mouse in SGR encoding, by TERM prefix.
constexpr std::array<std::string_view, 14> kMouseTerminals = {
    "xterm", "screen", "tmux", "rxvt", "alacritty", "foot", "kitty",
    "wezterm", "st", "vte", "gnome", "konsole", "mintty", "contour",
};
// clang-format on

bool starts_with_family(std::string_view term, std::string_view family) {
    if (term.substr(0, family.size()) != family) return false;
    // "st" must not claim "stv52" and the like: the family name ends the TERM or a dash follows.
    return term.size() == family.size() || term[family.size()] == '-' || family.size() > 2;
}

}  // namespace

bool terminal_offers_mouse(std::string_view term, bool has_mouse_key) {
    // The Linux console reports at most presses, through a helper daemon, and no motion.
    if (term.empty() || term == "dumb" || term.substr(0, 5) == "linux") return false;
    if (has_mouse_key) return true;
    for (const auto family : kMouseTerminals) {
        if (starts_with_family(term, family)) return true;
    }
    return false;
}

}  // namespace host
