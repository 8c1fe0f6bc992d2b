#pragma once
// The text source of one HELP screen:
//
//   menu: Start                 the menu label, at most 8 characters
//   title: Getting started      the title in the top frame
//   ---
//   body lines, at most 23 of at most 67 columns, printable ASCII
//
// In the body a line "# Heading" is a heading, a line "@contents" is replaced by the list
// of all screens, "{noteo}" stands for a module's palette glyph (one column) and "{#1E}"
// for the screen character of that code.

#include <string_view>
#include <variant>

#include "manual/manual_screen.h"

namespace zun::manual {

std::variant<ManualScreen, ManualError> parse_screen(std::string_view file_name, std::string_view source);

}  // namespace zun::manual
