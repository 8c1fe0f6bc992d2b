/*
 * Keeps the one-line texts in a constant array in which an entry's position equals the numeric
 * value of its HelpText. help_text relies on that and indexes the array directly, while help_texts
 * hands out the whole table for build_help_segment to walk, which lays out the texts and files
 * each record offset under the entry's own id. The static_assert compares only the number of
 * entries with the enum, so two swapped entries still compile. A new text therefore needs its
 * enumerator and its entry at the same position, and both the assertion and kHelpTextCount expect
 * path_field to stay last.
 */
#include "modules/help_texts.h"

#include <array>

namespace zun {
namespace {

using enum HelpText;

// clang-format off
// Word for word as the system shows them, spelling and trailing blanks kept.
constexpr std::array kHelpTexts = {
    HelpTextEntry{banner, "  ZUN the Zunthesis, by the Zunthesis developers"},
    HelpTextEntry{midi_driver_not_found, "MIDI Driver Not Found - ZUN will exit.  Press any key...."},
    HelpTextEntry{mouse_driver_not_found, "Mouse Driver Not Found - ZUN will exit.  Press any key...."},
    HelpTextEntry{file_write_error, "File Write Error - Work space was not saved.  Press any key...."},
    HelpTextEntry{file_read_error, "File Read Error - Work space cleared.  Press any key...."},
    HelpTextEntry{transfer_error, "File Error - Transfer incomplete.  Press any key...."},
    HelpTextEntry{label_line, " Label and/or indicator."},
    HelpTextEntry{blank_line, ""},
    HelpTextEntry{file_list, "Workspace file name area.  Double click to load a file."},
    HelpTextEntry{time_of_day, "Time of day."},
    HelpTextEntry{page_buttons, "Left button: jump to page.  Right button: previous page."},
    HelpTextEntry{measure_counter, "Measure counter.  Reset directly or with Alpha module Hold."},
    HelpTextEntry{seconds_timer, "Seconds timer. Reset directly or with Alpha module Hold."},
    HelpTextEntry{decimal_readout, "Decimal translation of hexadecimal module input values."},
    HelpTextEntry{note_readout, "Note value translation of hexadecimal module input values. "},
    HelpTextEntry{del_button, "Page 0: delete a file.  Work pages 1-7: delete a module."},
    HelpTextEntry{esc_button, "Escape from a pending (highlighted) command."},
    HelpTextEntry{hlt_button, "Halt and reset all clocks.  Turns off all notes and stops output."},
    HelpTextEntry{ano_button, "Reset synth to Poly mode, All Notes Off.  Turns off stuck notes."},
    HelpTextEntry{sab_buttons, "S=Solo on (autoprog ignored) or off; AB=select mute set A or B."},
    HelpTextEntry{mute_switches, "Mute switches: On to activate MIDI out, off to inhibit MIDI output."},
    HelpTextEntry{bar_undo, "Undo last change. Holds last 8 changes, repeats."},
    HelpTextEntry{bar_restore, "Restore page contents to values current when last indexed."},
    HelpTextEntry{bar_enable, "Enable for Undo, Restore, Insert, Delete, & Fetch. Click on/off."},
    HelpTextEntry{bar_insert, "Insert at current index. Moves pages up one, inserts # FF."},
    HelpTextEntry{bar_delete, "Delete at current index.  Moves pages down one, current to # FF."},
    HelpTextEntry{click_increment, "Click to increment value."},
    HelpTextEntry{bar_index, "Index for autoprogrammed (magenta) values. Same as Alpha mod \"@.\""},
    HelpTextEntry{click_decrement, "Click to decrement value."},
    HelpTextEntry{bar_fetch, "Click on, click on bookmark to Fetch its values to current page."},
    HelpTextEntry{bar_mark, "Click on; click on bookmark to Mark it as current page index."},
    HelpTextEntry{bar_jump, "When on, click to UndoPush; on bookmark to set index to its page."},
    HelpTextEntry{bar_previous, "Always contains index of Previous page visited."},
    HelpTextEntry{bar_bookmarks, "J: mark->index (Jump); M:index->mark; F: contents of mark->index."},
    HelpTextEntry{rhythm_grid, "Rhythm Sequencer: click on/off. Use SEQUENCER \"Q-T\" for output."},
    HelpTextEntry{rhythm_index_address, "Index Addr to Rhythm Seq: also change with rh. clock, or SEQ \"o\"."},
    HelpTextEntry{rhythm_write_enable, "Write enable for Rhythm Seq: click on/off; must be on to program."},
    HelpTextEntry{rhythm_page_address, "Page addr to Rhythm Seq: change manually, or with SEQUENCER \"p\""},
    HelpTextEntry{rhythm_clock_enable, "Rhythm Clock enable: click on/off to start/stop this page's clock"},
    HelpTextEntry{rhythm_clock_tempo, "Rhythm Clock tempo in MIDI clocks: 3=64th note, 6=32nd note, etc."},
    HelpTextEntry{rhythm_clock_direction, "Rhythm Clock count direction. Click for up/down."},
    HelpTextEntry{rhythm_clock_upper, "Rhythm Clock upper limit. 0F hex = 16 counts (0-15), 1F= 32, etc."},
    HelpTextEntry{rhythm_clock_reset, "Reset Rhythm Clock to offset value."},
    HelpTextEntry{rhythm_clock_offset, "Offset added to Rhythm Clock Index; lower limit of count range."},
    HelpTextEntry{command_quit, "Exit without saving files.  Changed work saved in file \"_LAST_\"."},
    HelpTextEntry{command_exit, "Save changed work in current workfile, then exit. "},
    HelpTextEntry{command_copy, "Copy (0=erase) to/from R, A, or B sequencers; X, Y, Z files."},
    HelpTextEntry{command_help, "General, overview, and startup info (double click to view)."},
    HelpTextEntry{command_zap, "Erase current workspace.  Any changed work is saved in \"LAST\"."},
    HelpTextEntry{command_save, "Save file with name given in box to the right. ESC to unchange."},
    HelpTextEntry{name_field, "Type in a name to be used by SAVE.  Does not automatically save."},
    HelpTextEntry{path_field, "Select a new Drive or Path for saving and loading files."},
};
// clang-format on

static_assert(kHelpTexts.size() == size_t(HelpText::path_field) + 1);

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it and views of
// its texts; make_plan does so when it uses them as map keys. Table order also decides the layout:
// the one-line records follow the module records in the order in which their texts first appear
// here. Equal texts share one record, yet each id still gets its own slot in the index. Equality
// covers trailing blanks, so two texts that differ only there are stored separately.
std::span<const HelpTextEntry> help_texts() { return kHelpTexts; }

// The id is used as an index without a range check, so it must be one of the enumerators;
// time_of_day, for example, has the value 9 and selects the tenth entry. The id stored in the
// entry is not consulted. If an entry stood in the wrong place, this function would return the
// wrong text while HelpIndex, filled by the stored id, would still point at the right one. The
// view ends at the first NUL, so a text cannot contain one.
std::string_view help_text(HelpText id) { return kHelpTexts[size_t(id)].text; }

}  // namespace zun
