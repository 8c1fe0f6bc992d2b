/*
 * Turns a click on the page-0 list into selecting, loading or deleting a file, according to the
 * current ui_state. The name is not remembered as text: it is read back from the page cells when
 * it is needed, and only the cell of the selected name is stored, for the cancel routine. Deleting
 * and loading both end by rebuilding the list and ending the command, whether or not the file call
 * worked.
 */
#include "workspace/file_list.h"

#include <string>

#include "editor/left_column.h"
#include "editor/page_frames.h"
#include "editor/status_line.h"
#include "pc/dos_names.h"
#include "screen/cell_attributes.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/screen_layout.h"
#include "screen/text_pages.h"
#include "shared/config_block.h"
#include "shared/dos_file_calls.h"
#include "shared/program.h"
#include "workspace/command_row.h"
#include "workspace/command_saves.h"
#include "workspace/copy_and_help.h"
#include "workspace/directory_list.h"
#include "workspace/page0_variables.h"
#include "workspace/path_field.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_names.h"

namespace zun {

namespace {

constexpr int kNameCellsMax = 8;
constexpr uint16_t kDeleteButton = cell_offset(kRowDel, 0);

// The highlight bit is masked out so that a selected name still counts as a name. Cleared cells
// hold 0 and fail the second test.
bool is_name_cell(const TextPage& page0, uint16_t cell) {
    return (page0.attr(cell) & ~kAttrHighlight) == kListAttr && page0.ch(cell) > ' ';
}

// Walks left to the first blank cell or the list's left edge. Names have at most 8 characters in
// slots 9 wide, so a blank always parts neighbours: from column 18 a name in the second slot
// column is followed back to column 15, as column 14 is blank.
uint16_t first_cell_of_name(const TextPage& page0, uint16_t cell) {
    const uint16_t row_start = cell_offset(cell / pc::kTextRowBytes, kListFirstColumn);
    while (cell > row_start && page0.ch(uint16_t(cell - 2)) > ' ') cell = uint16_t(cell - 2);
    return cell;
}

// The name as listed, with ".ZPF", in the picked-name buffer. A work space can write into
// the page, so what is read back is used only when it is a plain DOS name.
bool pick_listed_name(Program& p, uint16_t first) {
    const TextPage page0 = page_view(p, 0);
    std::string name;
    for (int i = 0; i < kNameCellsMax && page0.ch(uint16_t(first + 2 * i)) > ' '; ++i)
        name.push_back(char(page0.ch(uint16_t(first + 2 * i))));
    name += ".ZPF";
    // The buffer is set only after the name passes the check, so callers must not use picked_name
    // when this returns false.
    return pc::is_plain_dos_name(name) && ConfigBlock(p.ds).set_picked_name(name);
}

FarText picked_name() { return {kDataSegment, uint16_t(kConfigBlock + cfg_picked_name)}; }

void select_name(Program& p, uint16_t first) {
    // cancel_file_selection reads this cell to find the name whose highlight it removes.
    set_selected_name_cell(p, first);
    const TextPage page0 = page_view(p, 0);
    // All eight cells are highlighted, even past the end of a short name; file_list_click later
    // tests just the first.
    for (int i = 0; i < kNameCellsMax; ++i) page0.set_highlight(uint16_t(first + 2 * i), true);
    set_command_hold(p);
    arm_pending_command(p, kUiFileSelected, CancelRoutine::cancel_file_selection);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void delete_listed(Program& p, uint16_t first) {
    if (pick_listed_name(p, first)) file_delete(p, picked_name());
    list_directory(p);
    end_command(p);
    unhighlight_button(p, kDeleteButton);
}

// The safety copy is made on drive C: and later only.
bool keep_work_before_load(Program& p) {
    if (!has_work_to_keep(p) || !safety_copy_on(p)) return true;
    // Refreshes the path buffer, from which shown_drive_letter takes its answer in the next step.
    show_path(p);
    if (shown_drive_letter(p) < 'C' || save_safety_copy(p)) return true;
    report_write_error(p);
    return false;
}

void show_loaded(Program& p) {
    show_workspace_name(p);
    list_directory(p);
    show_path(p);
    show_copy_selectors(p);
    draw_page_frames(p);
    end_command(p);
    show_halt_lamp(p);
    refresh_sab_lamps(p);
    p.state.reset_countdown = 2;
    show_banner(p);
}

void load_listed(Program& p, uint16_t first) {
    // The order matters: a bad name or a failed safety copy stops the chain before the present
    // work is replaced. Only read_error is reported here.
    if (pick_listed_name(p, first) && keep_work_before_load(p) &&
        load_workspace(p, ConfigBlock(p.ds).picked_name()) == LoadResult::read_error)
        report_read_error(p);
    show_loaded(p);
}

}  // namespace

void file_list_click(Program& p) {
    pointer_hide(p);
    const TextPage page0 = page_view(p, 0);
    const uint16_t cell = cell_offset(p.state.cell_row, p.state.cell_column);
    if (!is_name_cell(page0, cell)) {
        p.state.button_state = kButtonNewPress;
        return cancel_pending_command(p);
    }
    const uint16_t first = first_cell_of_name(page0, cell);
    switch (p.state.ui_state) {
    case kUiFileSelected:
        // The highlight tells a second click on the same name from a click on another one, which
        // cancels the selection instead of moving it.
        if (page0.attr(first) & kAttrHighlight) return load_listed(p, first);
        return cancel_pending_command(p);
    case kUiDeleteArmed: return delete_listed(p, first);
    case kUiIdle: return select_name(p, first);
    default: return cancel_pending_command(p);
    }
}

void cancel_file_selection(Program& p) {
    clear_command_hold(p);
    unhighlight_file_name(p, selected_name_cell(p));
}

}  // namespace zun
