#pragma once
// The one-line texts of the HelpSegment: the banner, the messages, the label and blank lines
// and the hover texts of the left column, the panels and the page-0 items.

#include <span>
#include <string_view>

namespace zun {

// clang-format off
enum class HelpText {
    banner,
    midi_driver_not_found,
    mouse_driver_not_found,
    file_write_error,
    file_read_error,
    transfer_error,
    label_line,
    blank_line,
    // Page 0 outside the command row.
    file_list,
    time_of_day,
    // Left column, by row.
    page_buttons,     // rows 0-7
    measure_counter,  // row 8
    seconds_timer,    // row 9
    decimal_readout,  // row 10
    note_readout,     // row 11
    del_button,       // row 12
    esc_button,       // row 13
    hlt_button,       // row 14
    ano_button,       // row 15
    sab_buttons,      // row 16
    mute_switches,    // rows 17-24
    // Autoprogrammer bar, by column of row 0.
    bar_undo,         // 13
    bar_restore,      // 14
    bar_enable,       // 15
    bar_insert,       // 16
    bar_delete,       // 17
    click_increment,  // 19; rhythm panel row 8, columns 3 and 8
    bar_index,        // 20-21
    click_decrement,  // 22; rhythm panel row 8, columns 6 and 11
    bar_fetch,        // 24
    bar_mark,         // 25
    bar_jump,         // 26
    bar_previous,     // 27
    bar_bookmarks,    // 28-37
    // Rhythm panel.
    rhythm_grid,           // rows 0-7
    rhythm_index_address,  // row 8, columns 4-5
    rhythm_write_enable,   // row 8, column 7
    rhythm_page_address,   // row 8, columns 9-10
    rhythm_clock_enable,   // row 9, column 3
    rhythm_clock_tempo,    // row 9, columns 4-5
    rhythm_clock_direction,  // row 9, column 6
    rhythm_clock_upper,    // row 9, columns 7-8
    rhythm_clock_reset,    // row 9, column 9
    rhythm_clock_offset,   // row 9, columns 10-11
    // Page-0 command row.
    command_quit,
    command_exit,
    command_copy,
    command_help,
    command_zap,
    command_save,
    name_field,
    path_field,
};
// clang-format on

struct HelpTextEntry {
    HelpText id;
    const char* text;
};

// Every one-line text, in the order of the enum.
std::span<const HelpTextEntry> help_texts();
std::string_view help_text(HelpText id);

// The product line of the banner and of the page-0 screen's status line.
inline constexpr std::string_view kProductLine = "ZUN the Zunthesis, by the Zunthesis developers";

}  // namespace zun
