#pragma once
// The panel cells that the calculation cycle redraws on the shown page: the left column's
// measure and seconds readouts and mute lamps, the rhythm panel's grid and fields, and the
// autoprogrammer bar's lamps and index. The screen toolkit and the editor, which draw the
// panels and take their clicks, name the same cells from here.

#include <cstdint>

#include "shared/screen_text.h"

namespace zun {

// The left column, columns 0-2 of every page.
inline constexpr uint8_t kRowMeasure = 8;
inline constexpr uint8_t kRowSeconds = 9;
inline constexpr int kFirstMuteRow = 17;  // two switches a row to row 24, lamps in columns 0 and 2

// The rhythm panel, rows 0-9 of columns 3-11 of the work pages. The grid of rows 0-7 shows
// nine steps, the current one in column 4.
inline constexpr int kRhythmPanelColumn = 3;
inline constexpr int kRhythmPanelWidth = 9;
inline constexpr int kRhythmGridRows = 8;
inline constexpr uint16_t kRhythmIndexField = cell_offset(8, 4);
inline constexpr uint16_t kRhythmWriteLamp = cell_offset(8, 7);
inline constexpr uint16_t kRhythmPageField = cell_offset(8, 9);
inline constexpr uint16_t kRhythmEnableLamp = cell_offset(9, 3);
inline constexpr uint16_t kRhythmTempoField = cell_offset(9, 4);
inline constexpr uint16_t kRhythmDirectionCell = cell_offset(9, 6);
inline constexpr uint16_t kRhythmUpperField = cell_offset(9, 7);
inline constexpr uint16_t kRhythmOffsetField = cell_offset(9, 10);

// The autoprogrammer bar, row 0 of the work pages from column 13.
inline constexpr int kBarColumn = 13;
inline constexpr uint8_t kBarEnableColumn = 15;
inline constexpr uint8_t kBarIndexColumn = 20;  // two digits
inline constexpr uint8_t kBarFetchColumn = 24;
inline constexpr uint8_t kBarMarkColumn = 25;
inline constexpr uint8_t kBarJumpColumn = 26;
inline constexpr uint8_t kBarFirstBookmarkColumn = 27;  // "P", then "a"-"j"

}  // namespace zun
