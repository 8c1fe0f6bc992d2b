#pragma once
// The modal sticky-note editor: opens the note of a sticky-note module over its page, takes
// keys and mouse presses until a press outside the box closes it, and returns with the
// module's output 0.

#include "shared/module_record.h"
#include "shared/program.h"

namespace zun {

// Runs inside the module's calculation pass; `entry` is the StickyNoteTable entry of the
// module's note size, which its click stored in the record.
void sticky_note_editor(Program& p, const ModuleRecord& rec, uint16_t entry);

}  // namespace zun
