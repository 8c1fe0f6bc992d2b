#pragma once
// Breaking a text into the lines of an 80-column console, so that a terminal of any width
// shows it as the installer laid it out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_constants.h"

namespace zun {

inline constexpr size_t kConsoleColumns = pc::kTextColumns;

// Lines of at most `columns` characters, broken at blanks (the blank at a break is
// dropped); a word longer than a line is cut.
std::vector<std::string> console_lines(std::string_view text, size_t columns = kConsoleColumns);

}  // namespace zun
