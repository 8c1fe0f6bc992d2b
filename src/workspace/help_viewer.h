#pragma once
// HELP run: the screens of the info file on page 0, paged with the mouse. Columns 71-79 of
// each screen are its menu: a left press there on row r (0-23) shows screen r, any other
// left press leaves. The screen last shown comes first next time.

#include <cstdint>

#include "pc/pc_constants.h"

namespace zun {

struct Program;

inline constexpr uint16_t kHelpScreenSize = pc::kTextCellBytes;  // a screen is one page's cells
inline constexpr uint8_t kHelpMenuColumn = 71;
inline constexpr uint8_t kHelpMenuRows = 24;

// The second click on the armed HELP (the info file open): page 0 kept in the transfer
// buffer while the viewer waits for presses, no calculation cycle meanwhile; on leaving
// the file is closed, page 0 put back and the command ended.
void execute_help(Program& p);

}  // namespace zun
