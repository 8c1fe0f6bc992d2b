#include "workspace/command_saves.h"

#include <string>

#include "editor/error_report.h"
#include "modules/help_texts.h"
#include "pc/dos_names.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "workspace/directory_calls.h"
#include "workspace/file_calls.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_names.h"

namespace zun {

bool has_work_to_keep(Program& p) { return (p.state.changed & 1) && !is_scratch_name(p); }

bool safety_copy_on(Program& p) { return !ConfigBlock(p.ds).safety_name().empty(); }

void make_backup(Program& p) {
    const std::string backup = ConfigBlock(p.ds).backup_name();
    const std::string name = workspace_name(p);
    if (backup.empty() || !pc::is_plain_dos_name(name) || !pc::is_plain_dos_name(backup)) return;
    if (!put_file_name(p, NameSlot::first, name) || !put_file_name(p, NameSlot::second, backup)) return;
    if (!find_first(p, {kSmallMemoriesSegment, kWorkspaceFileNames})) return;
    file_delete(p, NameSlot::second);
    file_rename(p, NameSlot::first, NameSlot::second);
}

bool save_under_workspace_name(Program& p) {
    const std::string name = workspace_name(p);
    return pc::is_plain_dos_name(name) && save_workspace(p, name);
}

bool save_safety_copy(Program& p) {
    const std::string safety = ConfigBlock(p.ds).safety_name();
    if (!pc::is_plain_dos_name(safety)) return false;
    if (put_file_name(p, NameSlot::first, safety)) file_delete(p, NameSlot::first);
    return save_workspace(p, safety);
}

void report_write_error(Program& p) { show_error_text_wait_key(p, help_text(HelpText::file_write_error)); }

void report_read_error(Program& p) { show_error_text_wait_key(p, help_text(HelpText::file_read_error)); }

}  // namespace zun
