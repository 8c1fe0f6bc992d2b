#pragma once
// Writing one line of a HelpSegment record, or a text, into a help or message line:
// characters only, the attributes of the line stay as the page has them; at most 67
// characters, the cells after the text up to the 67th get character 00h.

#include <cstdint>
#include <string_view>

#include "shared/screen_text.h"

namespace zun {

struct Program;

// Line `line` of the HelpRecord at HelpSegment offset `record`.
void show_record_line(Program& p, uint16_t record, int line, const TextPage& page, uint16_t target);
void show_help_text(const TextPage& page, uint16_t target, std::string_view text);

}  // namespace zun
