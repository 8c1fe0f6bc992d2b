#pragma once
// PanelTemplate: the static cells of the left column (every page), the rhythm panel and the
// autoprogrammer bar (work pages), which draw_page_frames copies.

#include <array>
#include <cstdint>

namespace zun {

struct Cell {
    uint8_t ch;
    uint8_t attr;
};

inline constexpr int kLeftColumnRows = 25;
inline constexpr int kLeftColumnWidth = 3;
inline constexpr int kFirstMuteRow = 17;     // left column, two switches a row to row 24
inline constexpr int kRhythmPanelRows = 10;
inline constexpr int kRhythmPanelWidth = 9;  // columns 3 to 11
inline constexpr int kRhythmPanelColumn = 3;
inline constexpr int kBarCells = 25;         // row 0, columns 13 to 37
inline constexpr int kBarColumn = 13;

using LeftColumnTemplate = std::array<std::array<Cell, kLeftColumnWidth>, kLeftColumnRows>;
using RhythmPanelTemplate = std::array<std::array<Cell, kRhythmPanelWidth>, kRhythmPanelRows>;
using BarTemplate = std::array<Cell, kBarCells>;

const LeftColumnTemplate& left_column_template();
const RhythmPanelTemplate& rhythm_panel_template();
const BarTemplate& ap_bar_template();

// Left-column rows that other routines address.
inline constexpr uint8_t kRowDel = 12;
inline constexpr uint8_t kRowEsc = 13;
inline constexpr uint8_t kRowHlt = 14;
inline constexpr uint8_t kRowAno = 15;
inline constexpr uint8_t kRowSab = 16;

// The work-page help bar: DDh at row 24 column 3, attribute 60h over columns 3 to 70.
inline constexpr uint8_t kHelpBarRow = 24;
inline constexpr uint8_t kHelpBarFirst = 3;
inline constexpr uint8_t kHelpBarLast = 70;
inline constexpr uint8_t kHelpBarMark = 0xDD;
inline constexpr uint8_t kHelpBarAttr = 0x60;

}  // namespace zun
