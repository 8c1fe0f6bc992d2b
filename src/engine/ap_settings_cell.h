#pragma once
// The cycle's access to the global rows of ApSettings.

#include <cstdint>

#include "shared/workspace_globals.h"

namespace zun {

// The cell of a row in the column of the current autoprogrammer index.
inline uint16_t ap_cell(const WorkspaceGlobals& g, int row) { return uint16_t(row * 256 + g.ap_index()); }

}  // namespace zun
