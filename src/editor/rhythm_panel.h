#pragma once
// The rhythm panel of a work page (rows 0-9, columns 3-11): the grid over MemoryR at the
// page's rhythm clock and the controls of that clock. Taken in any ui_state; the next
// calculation cycle redraws the panel.

namespace zun {

struct Program;

void rhythm_panel_click(Program& p);

}  // namespace zun
