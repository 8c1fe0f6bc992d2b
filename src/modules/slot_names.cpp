/*
 * Expands the handler slot list into a name table indexed by slot number; numbers outside the
 * table give an empty view.
 */
#include "modules/slot_names.h"

#include <array>

#include "modules/handler_slots.h"

namespace zun {
namespace {

constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
#define ZUN_SLOT_NAME(id, name) name,
    ZUN_HANDLER_SLOTS(ZUN_SLOT_NAME)
#undef ZUN_SLOT_NAME
};

}  // namespace

std::string_view slot_name(int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return kSlotNames[size_t(slot)];
}

}  // namespace zun
