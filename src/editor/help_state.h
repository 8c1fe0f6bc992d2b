#pragma once
// Where the help texts lie and what the status line, the help bar and the time readout last
// showed. Not saved with the work space.

#include <array>
#include <cstdint>
#include <map>

#include "screen/screen_layout.h"
#include "shared/program_parts.h"

namespace zun {

inline constexpr size_t kHelpTextSlots = 64;  // room for every one-line text id

struct HelpState {
    static constexpr PartSlot kSlot = PartSlot::help;

    // HelpSegment offset of each one-line record, by text id.
    std::array<uint16_t, kHelpTextSlots> text_record{};
    // Lines of each module HelpRecord, by its offset: a row past them has no line.
    std::map<uint16_t, uint8_t> record_lines;

    uint16_t last_hover_cell = 0;
    // Where show_help_line writes: page 0's status line or a work page's help bar.
    uint8_t target_page = 0;
    uint16_t target_cell = kStatusLineCell;

    uint16_t shown_time = 0;  // hours high, minutes low
    uint8_t colon_countdown = 8;
};

}  // namespace zun
