/*
 * Runs the A->B and HELP words as two-click commands and keeps the A->B letters on screen. The
 * choices are stored as indices in the work-space globals and become letters only when drawn.
 * Arming goes through arm_command with a cancel routine, which takes back the highlight and the
 * hold; HELP also holds an open file from arming on.
 */
#include "workspace/copy_and_help.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/dos_file_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "workspace/command_row.h"
#include "workspace/config_names.h"
#include "workspace/help_viewer.h"
#include "workspace/memory_transfer.h"
#include "workspace/page0_variables.h"

namespace zun {

namespace {

constexpr std::string_view kChoiceLetters = "ABRXYZ0";
// The destination stops one short of the source, so "0" can be chosen only as a source.
constexpr uint8_t kSourceChoices = 7, kDestinationChoices = 6;
constexpr int kSourceColumn = 14, kDestinationColumn = 17;

uint8_t choice_letter(uint8_t choice) {
    // The index comes from a global that may hold any byte, so it is clamped: 9 shows the last
    // letter, "0".
    return uint8_t(kChoiceLetters[std::min<size_t>(choice, kChoiceLetters.size() - 1)]);
}

void step_choice(Program& p, uint16_t field, uint8_t choices) {
    const WorkspaceGlobals g(p.ds);
    // The remainder wraps the choice and also brings a stray value back into range: source 6 goes
    // to 0, and 200 goes to 201 % 7 = 5, "Z".
    g.set_u8(field, uint8_t((g.u8(field) + 1) % choices));
    pointer_hide(p);
    show_copy_selectors(p);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace

void show_copy_selectors(Program& p) {
    const WorkspaceGlobals g(p.ds);
    const TextPage page0 = page_view(p, 0);
    // These are the first and last cells of the highlighted word, so writing characters alone
    // keeps an armed word lit.
    page0.set_ch(cell_offset(kCommandRow, kSourceColumn), choice_letter(g.u8(globals::copy_source)));
    page0.set_ch(cell_offset(kCommandRow, kDestinationColumn),
                 choice_letter(g.u8(globals::copy_destination)));
}

void copy_click(Program& p, uint8_t column) {
    if (column == kSourceColumn) return step_choice(p, globals::copy_source, kSourceChoices);
    if (column == kDestinationColumn) return step_choice(p, globals::copy_destination, kDestinationChoices);
    const WorkspaceGlobals g(p.ds);
    if (p.state.ui_state == kUiCopyArmed) return execute_copy(p);
    if (p.state.ui_state != kUiIdle || g.u8(globals::copy_source) == g.u8(globals::copy_destination)) return;
    arm_command(p, kUiCopyArmed, kCopyWord, CancelRoutine::cancel_copy);
}

void help_click(Program& p) {
    if (p.state.ui_state == kUiHelpArmed) return execute_help(p);
    if (p.state.ui_state != kUiIdle) return;
    // The file is opened before arming, so a failure returns with no highlight or hold to undo.
    const std::optional<std::string> name = info_file_name(p);
    if (!name || !put_file_name(p, kFirstNameSlot, *name)) return;
    const std::optional<uint16_t> handle = file_open_read(p, kFirstNameSlot);
    if (!handle) return;
    // Stored before arming, so that cancel_help can find the file to close.
    set_help_handle(p, *handle);
    arm_command(p, kUiHelpArmed, kHelpWord, CancelRoutine::cancel_help);
}

void cancel_copy(Program& p) {
    unhighlight_command_word(p, kCopyWord);
    clear_command_hold(p);
}

void cancel_help(Program& p) {
    unhighlight_command_word(p, kHelpWord);
    clear_command_hold(p);
    // Handle 0 means no open file. Zeroing it after the close keeps a second cancel from closing
    // the same handle again.
    if (const uint16_t handle = help_handle(p)) file_close(p, handle);
    set_help_handle(p, 0);
}

}  // namespace zun
