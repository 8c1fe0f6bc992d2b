#pragma once
// What each HandlerSlot number stands for. The numbers are stored in records, descriptors and
// work-space files, so this table never changes order.

#include <string_view>

#include "shared/handler_slot.h"

namespace zun {

// The routine of slot k: "end", "next_module", a type name for the calculation slots (envm
// twice, 57 for code 6Dh and 58 for 6Eh), the types served for the click slots.
std::string_view slot_name(int slot);

inline constexpr int kFirstCalcSlot = 2;
inline constexpr int kLastCalcSlot = 182;

constexpr bool is_calc_slot(int slot) { return slot >= kFirstCalcSlot && slot <= kLastCalcSlot; }
constexpr bool is_click_slot(int slot) { return slot >= kFirstClickSlot && slot < kSlotCount; }

}  // namespace zun
