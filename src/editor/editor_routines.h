#pragma once
// Fills the program's routine table with the text-page, screen-helper and mouse routines,
// through which start-up, exit and the main loop reach them.

namespace zun {

struct Program;
struct HelpIndex;

void install_screen_routines(Program& p);
// Keeps where the installed HelpSegment's records lie and fills the banner, hover help and
// time readout entries, which read it.
void install_status_line(Program& p, const HelpIndex& help);

}  // namespace zun
