#pragma once
// The banner on page 0's status line, and the record of where the help texts lie that the
// status line, the help bar and the hover help read.

#include "modules/help_segment.h"

namespace zun {

struct Program;

// Keeps the one-line records and the module records' line counts of the installed
// HelpSegment.
void remember_help_index(Program& p, const HelpIndex& index);

// The banner record on page 0's status line, whatever page is shown.
void show_banner(Program& p);

}  // namespace zun
