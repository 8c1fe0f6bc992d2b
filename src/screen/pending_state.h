#pragma once
// The PendingCommand: every armed command, drag and edit of the user interface is one value
// of `ui_state` (kept in RuntimeState, where the main loop reads it) together with the cancel
// routine that undoes its arming. The cancel routine is kept as an id; the subsystem that owns
// a routine puts its function into the table at start-up.

#include <array>
#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct Program;

// Values of ui_state.
inline constexpr uint8_t kUiIdle = 0x00;
inline constexpr uint8_t kUiCarryNew = 0x01;
inline constexpr uint8_t kUiCarryMove = 0x02;
inline constexpr uint8_t kUiCarryRevive = 0x03;
inline constexpr uint8_t kUiDeleteArmed = 0x04;
inline constexpr uint8_t kUiOrderChange = 0x05;
inline constexpr uint8_t kUiQuitArmed = 0x06;
inline constexpr uint8_t kUiInputDrag = 0x07;
inline constexpr uint8_t kUiWiringArmed = 0x08;
inline constexpr uint8_t kUiMagentaEdit = 0x09;
inline constexpr uint8_t kUiMagentaDrag = 0x0A;
inline constexpr uint8_t kUiDragEditor = 0x0B;
inline constexpr uint8_t kUiExitArmed = 0x10;
inline constexpr uint8_t kUiHelpArmed = 0x11;
inline constexpr uint8_t kUiZapArmed = 0x12;
inline constexpr uint8_t kUiSaveArmed = 0x13;
inline constexpr uint8_t kUiFileSelected = 0x14;
inline constexpr uint8_t kUiCopyArmed = 0x15;

// The cancel routines there are; null_command does nothing.
enum class CancelRoutine : uint8_t {
    null_command,
    cancel_delete,
    drag_editor_end,
    cancel_move,
    end_order_change,
    end_wiring,
    end_input_drag,
    end_magenta_edit,
    cancel_quit,
    cancel_exit,
    cancel_save,
    cancel_zap,
    cancel_file_selection,
    cancel_copy,
    cancel_help,
    count_
};

inline constexpr std::size_t kCancelRoutineCount = std::size_t(CancelRoutine::count_);

// A cancel routine runs with the pointer hidden and leaves ui_state and cancel_routine alone.
using CancelFunction = void (*)(Program&);

struct PendingCommand {
    static constexpr PartSlot kSlot = PartSlot::pending;

    CancelRoutine cancel_routine = CancelRoutine::null_command;
    // Filled by the owners of the routines; an empty entry does nothing.
    std::array<CancelFunction, kCancelRoutineCount> cancel_table{};
};

}  // namespace zun
