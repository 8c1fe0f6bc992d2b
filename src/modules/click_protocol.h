#pragma once
// Click handlers (slots 183-201): the editor runs one as its last step when a magenta cell or
// pad of a module with a click slot is clicked; the handler either finishes at once or starts
// a value drag whose continuation runs at the next click on a work page.

#include <array>
#include <cstdint>

#include "shared/handler_slot.h"
#include "shared/module_record.h"
#include "shared/program_parts.h"

namespace zun {

struct Program;

// The continuation a value drag leaves in `click_routine`: a click slot number, never a code
// pointer, so that it stays meaningful in any build; 0 is null_command.
using ClickRoutine = uint8_t;
inline constexpr ClickRoutine kNullCommand = 0;

struct ClickResult {
    bool finished = false;      // the caller ends through escape_command
    bool drag_started = false;  // ui_state 0Ah with `continuation` kept in click_routine
    ClickRoutine continuation = kNullCommand;

    static constexpr ClickResult finish() { return {true, false, kNullCommand}; }
    static constexpr ClickResult drag(ClickRoutine then) { return {false, true, then}; }
};

// The record is the edited module; action_cell, cursor_cell and magenta_kind are set.
using ClickHandler = ClickResult (*)(Program&, const ModuleRecord&);
// Runs when the drag ends: marks the value dirty or copies it, then escape_command follows.
using ClickContinuation = void (*)(Program&, const ModuleRecord&);

// magenta_kind as the editor sets it before the call.
inline constexpr uint8_t kMagentaPad = 0;
inline constexpr uint8_t kMagentaArrows = 1;
inline constexpr uint8_t kMagentaValue = 3;

// Both indexed by slot number; an empty entry does nothing.
struct ClickHandlers {
    static constexpr PartSlot kSlot = PartSlot::click_handlers;

    std::array<ClickHandler, kSlotCount> handler{};
    std::array<ClickContinuation, kSlotCount> continuation{};

    // The continuation named by a click_routine id, or nullptr for null_command and ids that
    // name no click slot.
    ClickContinuation continuation_of(ClickRoutine id) const {
        if (id < kFirstClickSlot || id >= kSlotCount) return nullptr;
        return continuation[id];
    }
};

}  // namespace zun
