#pragma once
// Writing a help or message line into the status line of page 0 or the help bar of a work
// page: characters only, the attributes of the line stay as the page has them.

#include <cstdint>
#include <string_view>

#include "modules/help_texts.h"
#include "screen/message_line.h"
#include "screen/screen_layout.h"
#include "shared/screen_text.h"

namespace zun {

struct Program;

// Where the following show_help_line calls write.
void set_help_target(Program& p, uint8_t page, uint16_t cell);
void target_status_line(Program& p);

// Line `line` of the HelpRecord at `record` of the HelpSegment, at the help target: at most
// 67 characters, the cells after the text up to the 67th get character 00h.
void show_help_line(Program& p, uint16_t record, int line);
// The one-line record of a text, at the help target.
void show_help_text(Program& p, HelpText id);

// The HelpSegment offset of a text's one-line record.
uint16_t help_record_of(const Program& p, HelpText id);

}  // namespace zun
