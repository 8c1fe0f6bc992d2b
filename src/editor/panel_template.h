#pragma once
// PanelTemplate: the static cells of the left column (every page), the rhythm panel and the
// autoprogrammer bar (work pages), which draw_page_frames copies.

#include <array>
#include <cstdint>

#include "screen/screen_layout.h"

namespace zun {

struct Cell {
    uint8_t ch;
    uint8_t attr;
};

using LeftColumnTemplate = std::array<std::array<Cell, kLeftColumnWidth>, kLeftColumnRows>;
using RhythmPanelTemplate = std::array<std::array<Cell, kRhythmPanelWidth>, kRhythmPanelRows>;
using BarTemplate = std::array<Cell, kBarCells>;

const LeftColumnTemplate& left_column_template();
const RhythmPanelTemplate& rhythm_panel_template();
const BarTemplate& ap_bar_template();

// The work-page help bar's look: DDh in its first cell, attribute 60h over it.
inline constexpr uint8_t kHelpBarMark = 0xDD;
inline constexpr uint8_t kHelpBarAttr = 0x60;

}  // namespace zun
