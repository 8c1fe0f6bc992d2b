#pragma once
// PaletteScreen: the built-in page-0 screen, 80 x 25 cells, with the palette of every module
// type in 21 titled boxes, the command row, the file list and the status line.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/pc_constants.h"

namespace zun {

inline constexpr int kPaletteBoxes = 21;
inline constexpr int kPaletteBoxRows = 3;
inline constexpr int kPaletteBoxEntries = 4;

// The colours of page 0's parts; the HELP screens are drawn in them too.
inline constexpr uint8_t kPage0FrameAttr = 0x01;
inline constexpr uint8_t kPage0TitleAttr = 0x03;  // box titles
inline constexpr uint8_t kPage0FileListAttr = 0x06;
inline constexpr uint8_t kPage0StatusAttr = 0x05;  // the status line

// One entry place: the type code and the frame character left of it; code 0 = empty place.
struct PaletteEntry {
    uint8_t code;
    uint8_t frame;
};

struct PaletteBox {
    std::string_view title;
    std::array<std::array<PaletteEntry, kPaletteBoxEntries>, kPaletteBoxRows> rows;
};

// The boxes in reading order: three bands of seven, left to right.
std::span<const PaletteBox> palette_boxes();
// First column of box column 0-6; the first and last boxes of a band are 12 columns wide
// (four entries), the others 9 (three).
int palette_box_column(int box_column);
int palette_box_entries(int box_column);
// Row of the title of band 0-2; its entries are on the three rows below.
inline constexpr int palette_title_row(int band) { return 1 + 5 * band; }

// The screen's cells, character and attribute cell by cell.
using ScreenImage = std::array<uint8_t, pc::kTextCellBytes>;
const ScreenImage& palette_screen();

}  // namespace zun
