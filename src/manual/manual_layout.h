#pragma once
// The HELP file from its screens: each drawn in page 0's colours, with the menu of all
// screens at the right (the shown one highlighted) and the list of screens put in where a
// screen asks for it.

#include <cstdint>
#include <variant>
#include <vector>

#include "manual/manual_screen.h"

namespace zun::manual {

using ManualFile = std::vector<uint8_t>;

// Refuses no screen at all, more screens than the menu has rows, and a screen that the
// list of screens makes longer than its body.
std::variant<ManualFile, ManualError> build_manual(std::vector<ManualScreen> screens);

}  // namespace zun::manual
