#pragma once
// HandlerSlots: records, descriptors and files name handlers by slot address, never by code.

#include <cstdint>
#include <optional>

namespace zun {

inline constexpr int kSlotCount = 202;
inline constexpr int kEndSlot = 0;         // ends the CalcList
inline constexpr int kNextModuleSlot = 1;  // the no-op of deleted modules and inert types
inline constexpr int kFirstClickSlot = 183;

// Slot k lies at 0011h + 3k up to slot 113 and at 0014h + 3k from slot 114.
constexpr uint16_t slot_address(int k) { return uint16_t(k <= 113 ? 0x11 + 3 * k : 0x14 + 3 * k); }

// The slot at an address; anything else is no slot.
constexpr std::optional<int> slot_number(uint16_t address) {
    if (address >= 0x11 && address <= slot_address(113) && (address - 0x11) % 3 == 0)
        return (address - 0x11) / 3;
    if (address >= slot_address(114) && address <= slot_address(kSlotCount - 1) && (address - 0x14) % 3 == 0)
        return (address - 0x14) / 3;
    return std::nullopt;
}

inline constexpr uint16_t kEndSlotAddress = slot_address(kEndSlot);                // 0011h
inline constexpr uint16_t kNextModuleSlotAddress = slot_address(kNextModuleSlot);  // 0014h

// How a calculation handler finishes; the cycle runner applies it, then pumps MIDI once.
enum class Ending : uint8_t {
    show_output,
    show_output_if_changed,
    show_output_lamp,
    show_output_lamp7,
    pulse_output,
    lamp_only,
    next_module,
};

}  // namespace zun
