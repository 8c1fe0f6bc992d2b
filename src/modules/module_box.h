#pragma once
// A module type as data: its code, name, handler slots, record words, instance rule and box
// (template cells row by row, the record word each row uses and its help line). The type
// table, the descriptors, the ModuleTemplates in the data segment and the HelpSegment are
// all built from these.

#include <array>
#include <cstdint>
#include <span>

#include "modules/handler_slots.h"

namespace zun {

struct TemplateCell {
    uint8_t ch;
    uint8_t attr;
};

// BoxRow::word of a row that uses no record word, and of one that uses the spare word (the
// word after word n).
inline constexpr uint8_t kNoWord = 0;
inline constexpr uint8_t kSpareWord = 0xFF;

// One box row from row 2 on (rows 0 and 1, glyph and order number, follow fixed rules).
struct BoxRow {
    std::array<TemplateCell, 3> cells;  // columns 0-2 as the template holds them
    uint8_t word;                       // record word 1..n the row uses, 0 = none, or kSpareWord
    const char* help;                   // the row's help line; nullptr when it has none
                                        // (such a row gets the blank line, or no line at
                                        // all when only such rows follow it)
};

// The frame character of the MIDI output types, drawn in red.
inline constexpr uint8_t kFrameMidiOut = 0x07;  // •

// Descriptors store 0 for a type without a click handler.
inline constexpr Slot kNoClickSlot = Slot::end;

// Single-instance types keep FFFFh in InstanceList entry 15 and take instance 0 only.
enum class Instances : uint8_t { many, single };

struct ModuleBox {
    const char* name;  // type name, e.g. "icount"; "envm" twice, told apart by code
    uint8_t code;      // type code, also the glyph
    Slot calc_slot;
    uint8_t word_count;            // n
    uint8_t frame;                 // frame character of row 0: ':', 04h, or 07h (MIDI outputs, attribute 04h)
    const char* title;             // help line 0: name, colon, blank, title
    std::span<const BoxRow> rows;  // box rows 2, 3, ...
    // Lines of the help record after the row lines that no row shows (delay, tstmob).
    std::span<const char* const> extra_help = {};
    Slot click_slot = kNoClickSlot;
    Instances instances = Instances::many;
};

}  // namespace zun
