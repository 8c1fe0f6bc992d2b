#pragma once
// The current drive and directory in page 0's path field, and typing a drive or a path.

#include <cstdint>

namespace zun {

struct Program;

inline constexpr int kPathRow = 16;
inline constexpr int kPathColumn = 44;
inline constexpr int kPathCells = 35;

// Reads "X:\" and the current directory into the path buffer and shows it, cut to the
// field. When DOS reports an error the field keeps what it showed.
void show_path(Program& p);

// The path field clicked: the user types a path. One that begins with "\" is a directory
// of the current drive; otherwise the first character names a drive, and the directory
// changes too only when the third character is "\". A failed change keeps the old drive.
void path_entry(Program& p);

// The drive letter at the start of the path buffer, as show_path left it.
uint8_t shown_drive_letter(Program& p);

}  // namespace zun
