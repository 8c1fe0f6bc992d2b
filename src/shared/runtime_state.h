#pragma once
// Run-time state shared by several subsystems and not saved with the work space.

#include <cstdint>

#include "pc/pc_constants.h"

namespace zun {

// Bits of button_state.
inline constexpr uint8_t kButtonLeft = 0x01;
inline constexpr uint8_t kButtonRight = 0x02;
inline constexpr uint8_t kButtonNewPress = 0x80;

// Values of changed_shown that `changed` never has, so that the next pass redraws the SAVE
// marker: after a load and after the name entry.
inline constexpr uint8_t kSaveMarkerAfterLoad = 2;
inline constexpr uint8_t kSaveMarkerAfterNameEntry = 0xFF;

// rhythm_changed bits: what the next cycle stores into ApSettings for the shown page.
inline constexpr uint8_t kRhythmStorePageAddress = 0x01;
inline constexpr uint8_t kRhythmStoreClockFields = 0x02;

// ap_bar_mode: bit 2 enables the page edits; bits 0-1 the mode of the bookmark cells.
inline constexpr uint8_t kApEnable = 0x04;
inline constexpr uint8_t kApModeMask = 0x03;
inline constexpr uint8_t kApJump = 0;
inline constexpr uint8_t kApMark = 1;
inline constexpr uint8_t kApFetch = 2;
inline constexpr uint8_t kApNoMode = 3;

struct RuntimeState {
    uint8_t current_page = 0;
    uint8_t previous_page = 0;
    uint8_t requested_page = 0;
    uint16_t page_segment_now = pc::kTextSegment;
    uint8_t button_state = 0;
    uint8_t cell_column = 0;
    uint8_t cell_row = 0;
    uint8_t ui_state = 0;
    uint8_t value_drag_active = 0;
    uint8_t magenta_edit_active = 0;
    uint8_t drag_editor_active = 0;
    uint8_t changed = 0;
    uint8_t changed_shown = 0;
    uint8_t reset_countdown = 0;
    uint8_t command_countdown = 0;
    uint8_t sticky_edit_active = 0;
    uint8_t measure_start = 1;
    uint16_t measure_countdown = 1;
    uint16_t measure_counter = 0;
    uint16_t cycle_counter = 0;
    uint8_t clock_out = 0;
    uint8_t external_sync = 0;
    uint8_t headroom = 0;
    uint8_t rhythm_changed = 0;
    uint8_t ap_bar_mode = kApEnable | kApJump;
};

}  // namespace zun
