#pragma once
// The HelpSegment: every help line, hover text and message in one block of NUL-terminated
// texts, reached through HelpRecords (tables of 16-bit line offsets). It holds the module
// records in type order, then the one-line records, then the lines many records share; each
// distinct text is stored once.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/help_texts.h"
#include "modules/module_box.h"
#include "modules/module_types.h"
#include "pc/memory.h"

namespace zun {

inline constexpr size_t kMaxHelpLine = 67;
inline constexpr int kHelpTextCount = int(HelpText::path_field) + 1;

// Texts that many module records point at.
std::span<const std::string_view> shared_help_lines();
inline constexpr std::string_view kOrderLine =
    "Module calculation order (to change: click, then click on target)";

// Where the records lie, for the descriptors, hover help and the messages.
struct HelpIndex {
    std::array<uint16_t, kModuleTypeCount + 1> type_record{};  // by descriptor entry; 0 = beta's
    std::array<uint8_t, kModuleTypeCount + 1> type_lines{};    // lines in that record
    std::array<uint16_t, kHelpTextCount> text_record{};        // one-line record of each text
    uint32_t size = 0;                                         // bytes used
    uint16_t record(HelpText id) const { return text_record[size_t(id)]; }
};

// The lines of a type's record: title, order line, one per box row (the blank line for a
// row without one, none for such rows at the end), then the lines no row shows.
std::vector<std::string_view> type_help_lines(const ModuleBox& box);

// Lays the HelpSegment out from the type table and the boxes and writes it from offset 0.
// A layout that does not fit 64 KB is a fault of the tables and throws std::length_error.
HelpIndex build_help_segment(pc::Segment help);

// Line `line` of the record at `record`, read back from the segment.
uint16_t help_line_offset(pc::Segment help, uint16_t record, int line);
std::string help_line(pc::Segment help, uint16_t record, int line);
std::string help_string(pc::Segment help, uint16_t offset);

}  // namespace zun
