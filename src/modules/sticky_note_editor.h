#pragma once
// The modal sticky-note editor: opens the note of a sticky-note module over its page, takes
// keys and mouse presses until a press outside the box closes it, and returns with the
// module's output 0.

#include "shared/module_record.h"
#include "shared/program.h"

namespace zun {

// Runs inside the module's calculation pass; word 1 of the record names the type's entry in
// the note table.
void sticky_note_editor(Program& p, const ModuleRecord& rec);

}  // namespace zun
