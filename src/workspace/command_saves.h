#pragma once
// The saves the page-0 commands make: under the work-space name with the backup first, and
// the safety copy before changed work is thrown away.

namespace zun {

struct Program;

// Whether QUIT, EXIT, ZAP! and a file-list load have unsaved work to keep: changed, and
// not scratch work.
bool has_work_to_keep(Program& p);
bool safety_copy_on(Program& p);

// Saves under the work-space name; when the backup is on, an old file of that name becomes
// the backup as well (failures of that are ignored). Refused, changing no file, when the
// work-space name or the backup name is no work-space file name.
bool save_under_workspace_name(Program& p);
// Saves under the safety name, replacing the old safety copy; refused likewise.
bool save_safety_copy(Program& p);

// "File Write Error - ..." on the status line of page 0, two beeps and a key.
void report_write_error(Program& p);
// "File Read Error - ..." likewise.
void report_read_error(Program& p);

}  // namespace zun
