#pragma once
// The main program's common error report: a message on page 0's status line, two beeps and
// a key.

#include <cstdint>
#include <string_view>

namespace zun {

struct Program;

// Two BEL characters to the console through DOS print-string.
void beep(Program& p);
// Shows the message of the HelpSegment record `record` on row 23 from column 5 of page 0
// (whatever page is shown), beeps, waits for a key and discards it.
void show_error_wait_key(Program& p, uint16_t record);
// The same for a message text given directly.
void show_error_text_wait_key(Program& p, std::string_view message);

}  // namespace zun
