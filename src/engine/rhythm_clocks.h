#pragma once
// The seven rhythm clocks of the work pages: stepping, their exchange with the
// autoprogrammer, and the rhythm panel of the shown page.

namespace zun {

struct Program;

void show_rhythm_grid(Program& p);
void sync_rhythm_page_address(Program& p);
void sync_rhythm_clock_fields(Program& p);
void step_rhythm_clocks(Program& p);
void show_rhythm_clock_controls(Program& p);

}  // namespace zun
