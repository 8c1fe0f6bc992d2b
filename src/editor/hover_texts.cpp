/*
 * Maps a screen position to the help text for the fixed zones of the pages, using constant tables
 * and no program state. The column or row, less the zone's origin, is the table index, so a table
 * must keep the order of the cells on screen. An empty result means the position is outside the
 * zone, and the hover help then tries its next zone or shows a default line.
 */
#include <array>

#include "editor/hover_help.h"
#include "screen/screen_layout.h"

namespace zun {

namespace {

using T = HelpText;

// clang-format off
constexpr std::array<T, kLeftColumnRows> kLeftColumn = {
    T::page_buttons,    T::page_buttons,  T::page_buttons,    T::page_buttons,    T::page_buttons,
    T::page_buttons,    T::page_buttons,  T::page_buttons,    T::measure_counter, T::seconds_timer,
    T::decimal_readout, T::note_readout,  T::del_button,      T::esc_button,      T::hlt_button,
    T::ano_button,      T::sab_buttons,   T::mute_switches,   T::mute_switches,   T::mute_switches,
    T::mute_switches,   T::mute_switches, T::mute_switches,   T::mute_switches,   T::mute_switches,
};
// clang-format on

constexpr uint8_t kBarFirst = kBarColumn;
// clang-format off
constexpr std::array<T, kBarCells> kApBar = {
    T::bar_undo,      T::bar_restore,   T::bar_enable,    T::bar_insert,    T::bar_delete,
    T::blank_line,    T::click_increment, T::bar_index,   T::bar_index,     T::click_decrement,
    T::blank_line,    T::bar_fetch,     T::bar_mark,      T::bar_jump,      T::bar_previous,
    T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks,
    T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks, T::bar_bookmarks,
};
// clang-format on

constexpr uint8_t kPanelFirst = kRhythmPanelColumn;
// clang-format off
constexpr std::array<T, kRhythmPanelWidth> kPanelRow8 = {
    T::click_increment,     T::rhythm_index_address, T::rhythm_index_address,
    T::click_decrement,     T::rhythm_write_enable,  T::click_increment,
    T::rhythm_page_address, T::rhythm_page_address,  T::click_decrement,
};
constexpr std::array<T, kRhythmPanelWidth> kPanelRow9 = {
    T::rhythm_clock_enable, T::rhythm_clock_tempo, T::rhythm_clock_tempo,
    T::rhythm_clock_direction, T::rhythm_clock_upper, T::rhythm_clock_upper,
    T::rhythm_clock_reset,  T::rhythm_clock_offset, T::rhythm_clock_offset,
};
// clang-format on

struct CommandSpan {
    // Both ends are inclusive.
    uint8_t first, last;
    T text;
};
// The spans join without gaps from column 4 to 79 and do not overlap, so their order does not
// affect the result. Column 35, for example, falls in 33-42 and gives the name field.
constexpr std::array<CommandSpan, 8> kCommandRow = {{
    {4, 7, T::command_quit},
    {8, 12, T::command_exit},
    {13, 17, T::command_copy},
    {18, 22, T::command_help},
    {23, 27, T::command_zap},
    {28, 32, T::command_save},
    {33, 42, T::name_field},
    {43, 79, T::path_field},
}};

}  // namespace

// There is no empty result here: a row past the table gets the last entry, the mute switches.
HelpText left_column_text(uint8_t row) {
    return kLeftColumn[row < kLeftColumn.size() ? row : kLeftColumn.size() - 1];
}

// Tests the column only; the caller must have checked that the row is 0. Column 20 gives entry 20
// - 13 = 7, the index.
std::optional<HelpText> ap_bar_text(uint8_t column) {
    if (column < kBarFirst || column >= kBarFirst + kApBar.size()) return std::nullopt;
    return kApBar[column - kBarFirst];
}

std::optional<HelpText> rhythm_panel_text(uint8_t column, uint8_t row) {
    // One width test serves both tables, since both are declared with kRhythmPanelWidth entries.
    // It also keeps the subtraction below from going negative.
    if (column < kPanelFirst || column >= kPanelFirst + kPanelRow8.size() || row > 9) return std::nullopt;
    if (row < 8) return T::rhythm_grid;
    // Only rows 8 and 9 get this far.
    return (row == 8 ? kPanelRow8 : kPanelRow9)[column - kPanelFirst];
}

std::optional<HelpText> command_row_text(uint8_t column) {
    for (const CommandSpan& span : kCommandRow)
        if (column >= span.first && column <= span.last) return span.text;
    // Reached for columns left of the first span or past the last; page0_help then shows the blank
    // line.
    return std::nullopt;
}

}  // namespace zun
