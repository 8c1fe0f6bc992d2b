#include "host/state_directory.h"

#include <cstdlib>

namespace host {

namespace {

// Relative paths in these variables are to be ignored.
std::string absolute_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::string state_directory() {
    if (const std::string xdg = absolute_env("XDG_STATE_HOME"); !xdg.empty()) return xdg + "/zunthesis";
    if (const std::string home = absolute_env("HOME"); !home.empty()) return home + "/.local/state/zunthesis";
    return {};
}

}  // namespace host
