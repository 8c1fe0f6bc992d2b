#pragma once
// Where things are on the pages: the left column of every page, the rhythm panel, the
// autoprogrammer bar and the help bar of the work pages, and page 0's status line.

#include <cstdint>

#include "shared/panel_cells.h"
#include "shared/screen_text.h"

namespace zun {

inline constexpr int kLeftColumnRows = pc::kTextRows;
inline constexpr int kLeftColumnWidth = 3;
inline constexpr int kRhythmPanelRows = 10;
inline constexpr int kBarCells = 25;  // row 0, columns 13 to 37

// Left-column rows that other routines address.
inline constexpr uint8_t kRowDel = 12;
inline constexpr uint8_t kRowEsc = 13;
inline constexpr uint8_t kRowHlt = 14;
inline constexpr uint8_t kRowAno = 15;
inline constexpr uint8_t kRowSab = 16;

// The work-page help bar over columns 3 to 70 of row 24.
inline constexpr uint8_t kHelpBarRow = 24;
inline constexpr uint8_t kHelpBarFirst = 3;
inline constexpr uint8_t kHelpBarLast = 70;

// Help and message lines: page 0's status line and the work pages' help bar.
inline constexpr int kHelpLineCells = 67;
inline constexpr uint16_t kStatusLineCell = cell_offset(23, 5);  // page 0
inline constexpr uint16_t kHelpBarCell = cell_offset(24, 4);     // work pages

}  // namespace zun
