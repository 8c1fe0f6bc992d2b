#pragma once
// Writing a help or message line into the status line of page 0 or the help bar of a work
// page: characters only, the attributes of the line stay as the page has them.

#include <cstdint>
#include <string_view>

#include "shared/screen_text.h"

namespace zun {

struct Program;

inline constexpr int kHelpLineCells = 67;
inline constexpr uint16_t kStatusLineCell = cell_offset(23, 5);  // page 0
inline constexpr uint16_t kHelpBarCell = cell_offset(24, 4);     // work pages

// Line 0 of the HelpRecord at `record` of the HelpSegment, from `target` on: at most 67
// characters, the cells after the text up to the 67th get character 00h.
void show_help_line(Program& p, uint16_t record, const TextPage& page, uint16_t target);
// The same for a text given directly.
void show_help_text(const TextPage& page, uint16_t target, std::string_view text);

}  // namespace zun
