/*
 * Supplies the type-independent half of ProgramParts: teardown through the deleter each slot
 * stored at install, and the errors thrown on a wrong access.
 */
#include "shared/program_parts.h"

#include <stdexcept>
#include <string>

namespace zun {

std::string_view part_name(PartSlot slot) {
    // clang-format off
    static constexpr std::string_view kNames[] = {
        "PointerState",  "PendingCommand",  "StickyNoteState", "MagentaEditState",
        "ClickHandlers", "SystemCallState", "EditorState",     "DragEditorState",
        "HelpState",     "UndoRingState",   "MainLoopState",
    };
    // clang-format on
    static_assert(std::size(kNames) == std::size_t(PartSlot::count_));
    // Indexed by enum value, so the names must keep PartSlot's order; the assertion checks only
    // their number.
    return kNames[std::size_t(slot)];
}

ProgramParts::~ProgramParts() {
    // States die in slot order, not install order.
    for (Slot& s : slots_)
        if (s.part) s.destroy(s.part);
}

void ProgramParts::not_installed(PartSlot slot) {
    throw std::logic_error(std::string(part_name(slot)) + " used before its subsystem installed it");
}

void ProgramParts::wrong_type(PartSlot slot) {
    throw std::logic_error("the slot of " + std::string(part_name(slot)) + " holds a state of another type");
}

}  // namespace zun
