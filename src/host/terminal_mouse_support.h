#pragma once
// Whether a terminal reports the mouse the way the front end asks it to (any-motion
// tracking in SGR encoding).

#include <string_view>

namespace host {

// `term` is the TERM name; `has_mouse_key` says whether its description has the mouse key
// (kmous) capability.
bool terminal_offers_mouse(std::string_view term, bool has_mouse_key);

}  // namespace host
