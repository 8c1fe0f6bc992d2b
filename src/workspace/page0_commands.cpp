/*
 * Runs the four page-0 commands as two-click actions. Each click handler goes through two_clicks,
 * which arms the command when the interface is idle and on the second click disarms it and calls
 * its run function. QUIT and EXIT leave by throwing an ExitRequest, while SAVE, ZAP! and a failed
 * write finish through end_command. The cancel functions take back highlights and the command
 * hold, and run_quit and run_exit also call theirs after a write error.
 */
#include "workspace/page0_commands.h"

#include "editor/left_column.h"
#include "editor/status_line.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/screen_helpers.h"
#include "shared/program.h"
#include "shared/program_exit.h"
#include "workspace/clear_workspace.h"
#include "workspace/command_row.h"
#include "workspace/command_saves.h"
#include "workspace/directory_list.h"

namespace zun {

namespace {

using Run = void (*)(Program&);

// The second click on an armed command runs it; a click while another one is armed is
// ignored.
void two_clicks(Program& p, uint8_t state, Run arm, Run run) {
    if (p.state.ui_state == kUiIdle) return arm(p);
    if (p.state.ui_state != state) return;
    // Disarming comes first because run_quit and run_exit can leave by an exception, and nothing
    // placed after the call to run would then happen.
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    run(p);
}

[[noreturn]] void exit_to_dos() { throw ExitRequest{0}; }

void run_quit(Program& p) {
    unhighlight_command_word(p, kQuitWord);
    pointer_hide(p);
    // The tests run left to right, so a safety copy is tried only when there is work to keep and
    // safety copies are on; otherwise the program leaves directly.
    if (has_work_to_keep(p) && safety_copy_on(p) && !save_safety_copy(p)) {
        report_write_error(p);
        p.state.changed = 0;  // the next QUIT leaves at once
        cancel_quit(p);
        list_directory(p);
        return end_command(p);
    }
    exit_to_dos();
}

void run_exit(Program& p) {
    unhighlight_command_word(p, kExitWord);
    unhighlight_command_word(p, kSaveWord);
    pointer_hide(p);
    if (has_work_to_keep(p)) {
        if (!save_under_workspace_name(p)) {
            // Unlike run_quit, this path does not clear the changed flag, so the work still counts
            // as unsaved.
            report_write_error(p);
            cancel_exit(p);
            list_directory(p);
            return end_command(p);
        }
    }
    exit_to_dos();
}

// A failed save keeps the changes marked, so that QUIT still makes its safety copy.
void run_save(Program& p) {
    unhighlight_command_word(p, kSaveWord);
    pointer_hide(p);
    show_banner(p);
    const bool saved = save_under_workspace_name(p);
    if (!saved) report_write_error(p);
    unhighlight_command_word(p, kSaveWord);
    clear_command_hold(p);
    if (saved) p.state.changed = 0;
    list_directory(p);
    end_command(p);
}

void run_zap(Program& p) {
    unhighlight_command_word(p, kZapWord);
    pointer_hide(p);
    // Only a failed safety copy spares the work space; with nothing to keep, copies switched off
    // or a copy written, it is cleared.
    if (has_work_to_keep(p) && safety_copy_on(p) && !save_safety_copy(p))
        report_write_error(p);
    else
        clear_workspace(p);
    end_command(p);
    show_halt_lamp(p);
    refresh_sab_lamps(p);
    p.state.reset_countdown = 2;
}

void arm_exit(Program& p) {
    arm_command(p, kUiExitArmed, kExitWord, CancelRoutine::cancel_exit);
    if (has_work_to_keep(p)) highlight_command_word(p, kSaveWord);  // a save will follow
}

}  // namespace

void quit_click(Program& p) {
    two_clicks(
        p, kUiQuitArmed,
        [](Program& q) { arm_command(q, kUiQuitArmed, kQuitWord, CancelRoutine::cancel_quit); }, run_quit);
}

void exit_click(Program& p) { two_clicks(p, kUiExitArmed, arm_exit, run_exit); }

void save_click(Program& p) {
    two_clicks(
        p, kUiSaveArmed,
        [](Program& q) { arm_command(q, kUiSaveArmed, kSaveWord, CancelRoutine::cancel_save); }, run_save);
}

void zap_click(Program& p) {
    two_clicks(
        p, kUiZapArmed, [](Program& q) { arm_command(q, kUiZapArmed, kZapWord, CancelRoutine::cancel_zap); },
        run_zap);
}

void cancel_quit(Program& p) {
    unhighlight_command_word(p, kQuitWord);
    clear_command_hold(p);
}

void cancel_exit(Program& p) {
    unhighlight_command_word(p, kExitWord);
    // arm_exit lights SAVE only when there is work to keep, but the word is put out in either
    // case.
    unhighlight_command_word(p, kSaveWord);
    clear_command_hold(p);
}

void cancel_save(Program& p) {
    unhighlight_command_word(p, kSaveWord);
    clear_command_hold(p);
    p.state.changed = 0;
}

void cancel_zap(Program& p) {
    unhighlight_command_word(p, kZapWord);
    clear_command_hold(p);
}

}  // namespace zun
