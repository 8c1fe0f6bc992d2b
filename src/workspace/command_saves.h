#pragma once
// The saves the page-0 commands make: under the work-space name with the backup first, and
// the safety copy before changed work is thrown away.

namespace zun {

struct Program;

// Whether QUIT, EXIT, ZAP! and a file-list load have unsaved work to keep: changed, and
// not scratch work.
bool has_work_to_keep(Program& p);
bool safety_copy_on(Program& p);

// When the backup is on and a file of the work-space name exists, it becomes the backup;
// failures are ignored.
void make_backup(Program& p);
// Saves under the work-space name; a name that is no plain DOS name is refused.
bool save_under_workspace_name(Program& p);
// Deletes the old safety copy, if any, and saves under the safety name.
bool save_safety_copy(Program& p);

// "File Write Error - ..." on the status line of page 0, two beeps and a key.
void report_write_error(Program& p);
// "File Read Error - ..." likewise.
void report_read_error(Program& p);

}  // namespace zun
