/*
 * Keeps one command armed at a time, as a ui_state value and the id of the routine that undoes it.
 * Arming stores both; escaping hides the pointer, takes the id out, runs its function from the
 * table filled at start-up, and ends idle. Arming over a pending command does not run the earlier
 * cancel routine.
 */
#include "screen/pending_command.h"

#include "screen/carry.h"
#include "screen/pending_state.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/program.h"

namespace zun {

void arm_pending_command(Program& p, uint8_t ui_state, CancelRoutine cancel) {
    p.state.ui_state = ui_state;
    p.part<PendingCommand>().cancel_routine = cancel;
}

void install_cancel_routine(Program& p, CancelRoutine id, CancelFunction fn) {
    // The table has no slot for count_, so this bound keeps a bad id from writing past its end.
    if (id == CancelRoutine::null_command || id >= CancelRoutine::count_) return;
    p.part<PendingCommand>().cancel_table[std::size_t(id)] = fn;
}

void run_cancel_routine(Program& p, CancelRoutine id) {
    if (id == CancelRoutine::null_command || id >= CancelRoutine::count_) return null_command(p);
    if (const CancelFunction fn = p.part<PendingCommand>().cancel_table[std::size_t(id)]) fn(p);
}

std::optional<std::string_view> missing_cancel_routine(const Program& p) {
    // clang-format off
    static constexpr std::string_view kNames[] = {
        "null_command",     "cancel_delete", "drag_editor_end", "cancel_move",           "end_order_change",
        "end_wiring",       "end_input_drag", "end_magenta_edit", "cancel_quit",         "cancel_exit",
        "cancel_save",      "cancel_zap",    "cancel_file_selection", "cancel_copy",     "cancel_help",
    };
    // clang-format on
    static_assert(std::size(kNames) == kCancelRoutineCount);
    const PendingCommand& pending = p.part<PendingCommand>();
    // Starts at 1 because install_cancel_routine turns null_command away, so slot 0 stays empty.
    for (std::size_t id = 1; id < kCancelRoutineCount; ++id)
        if (!pending.cancel_table[id]) return kNames[id];
    return std::nullopt;
}

void escape_command(Program& p) {
    pointer_hide(p);
    cancel_pending_command(p);
}

void cancel_pending_command(Program& p) {
    // Reset before running, so that a cancel routine that escapes again ends at once.
    const CancelRoutine cancel = p.part<PendingCommand>().cancel_routine;
    p.part<PendingCommand>().cancel_routine = CancelRoutine::null_command;
    run_cancel_routine(p, cancel);
    pointer_show(p);
    // If carrying is still set here, pointer_show has just drawn the carried image instead of the
    // soft cursor.
    if (p.part<PointerState>().carrying) stop_carrying(p);
    p.state.ui_state = kUiIdle;
}

void null_command(Program&) {}

}  // namespace zun
