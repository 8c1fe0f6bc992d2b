/*
 * Builds three constant tables of character and attribute cells and hands out references to them.
 * Each make function starts from a zeroed table and fills it row by row or cell by cell. The
 * accessors return the same static object on each call, so a caller can keep the reference.
 */
#include "editor/panel_template.h"

namespace zun {

namespace {

constexpr uint8_t kBlank = 0x20;

constexpr LeftColumnTemplate make_left_column() {
    LeftColumnTemplate t{};
    // The third cell is the row's own digit: row 5 shows "5".
    for (int row = 0; row <= 7; ++row) t[row] = {{{0x0F, 0x01}, {kBlank, 0x06}, {uint8_t('0' + row), 0x06}}};
    t[8] = {{{'0', 0x08}, {'0', 0x08}, {'0', 0x08}}};   // measure counter
    t[9] = {{{'0', 0x08}, {'0', 0x08}, {'0', 0x08}}};   // seconds
    t[10] = {{{'0', 0x01}, {'0', 0x01}, {'0', 0x01}}};  // decimal readout
    t[11] = {{{'0', 0x01}, {'0', 0x01}, {'0', 0x01}}};  // note-name readout
    t[12] = {{{'D', 0x04}, {'E', 0x04}, {'L', 0x04}}};
    t[13] = {{{'E', 0x02}, {'S', 0x02}, {'C', 0x02}}};
    t[14] = {{{'H', 0x06}, {'L', 0x06}, {'T', 0x06}}};
    t[15] = {{{'A', 0x03}, {'N', 0x03}, {'O', 0x03}}};
    t[16] = {{{'S', 0x04}, {'A', 0x0D}, {'B', 0x05}}};
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Two hexadecimal digits share a row: k = 5 fills row 22 with "A:B".
    for (int k = 0; k < 8; ++k)
        t[17 + k] = {{{uint8_t(kDigits[2 * k]), 0x05}, {':', 0x01}, {uint8_t(kDigits[2 * k + 1]), 0x05}}};
    return t;
}

constexpr RhythmPanelTemplate make_rhythm_panel() {
    RhythmPanelTemplate t{};
    for (int row = 0; row <= 7; ++row) {
        for (int c = 0; c < kRhythmPanelWidth; ++c) t[row][c] = {0xFA, 0x05};
        // 4 and 8 are screen columns, so the panel's first column is taken off to index the table.
        // These two writes must follow the fill loop, which would overwrite them.
        t[row][4 - kRhythmPanelColumn] = {0xF9, 0x0B};
        t[row][8 - kRhythmPanelColumn] = {0xF9, 0x05};
    }
    // The cell order must match the column cases of row8_click, the first cell being screen column
    // 3.
    t[8] = {{{0x1E, 0x05},
             {'0', 0x06},
             {'0', 0x06},
             {0x1F, 0x05},
             {0xEA, 0x04},
             {0x1E, 0x05},
             {'0', 0x05},
             {'0', 0x05},
             {0x1F, 0x05}}};
    // Laid out for the column cases of row9_click in the same way.
    t[9] = {{{0x9B, 0x04},
             {'0', 0x05},
             {'3', 0x05},
             {0x18, 0x05},
             {'0', 0x05},
             {'F', 0x05},
             {'+', 0x06},
             {'0', 0x05},
             {'0', 0x05}}};
    return t;
}

constexpr BarTemplate make_ap_bar() {
    BarTemplate t = {{{'U', 0x05},
                      {'R', 0x05},
                      {0xEA, 0x04},
                      {'I', 0x05},
                      {'D', 0x05},
                      {kBlank, 0x06},
                      {0x1E, 0x05},
                      {'0', 0x07},
                      {'0', 0x07},
                      {0x1F, 0x05},
                      {kBlank, 0x06},
                      {'F', 0x04},
                      {'M', 0x04},
                      {'J', 0x0C},
                      {'P', 0x06}}};
    // The fifteen cells above end at index 14, so the letters "a" to "j" take 15 to 24.
    for (int k = 0; k < 10; ++k) t[15 + k] = {uint8_t('a' + k), 0x06};
    return t;
}

// Evaluated at compile time, so an index outside a table stops the build.
constexpr LeftColumnTemplate kLeftColumn = make_left_column();
constexpr RhythmPanelTemplate kRhythmPanel = make_rhythm_panel();
constexpr BarTemplate kApBar = make_ap_bar();

}  // namespace

const LeftColumnTemplate& left_column_template() { return kLeftColumn; }
const RhythmPanelTemplate& rhythm_panel_template() { return kRhythmPanel; }
const BarTemplate& ap_bar_template() { return kApBar; }

}  // namespace zun
