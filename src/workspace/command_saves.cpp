#include "workspace/command_saves.h"

#include <string>

#include "modules/help_texts.h"
#include "screen/error_report.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_names.h"

namespace zun {

bool has_work_to_keep(Program& p) { return (p.state.changed & 1) && !is_scratch_name(p); }

bool safety_copy_on(Program& p) { return !ConfigBlock(p.ds).safety_name().empty(); }

// A name in memory that is no work-space file name fails the save and changes no file: a
// work space can rewrite these names, and must not steer the commands onto other files.
bool save_under_workspace_name(Program& p) {
    const std::string name = workspace_name(p);
    std::string backup = ConfigBlock(p.ds).backup_name();
    if (!is_workspace_file_name(name) || (!backup.empty() && !is_workspace_file_name(backup))) return false;
    if (same_workspace_file(name, backup)) backup.clear();
    return save_workspace(p, name, backup);
}

// The old safety copy keeps its name until the new one replaces it.
bool save_safety_copy(Program& p) {
    const std::string safety = ConfigBlock(p.ds).safety_name();
    return is_workspace_file_name(safety) && save_workspace(p, safety);
}

void report_write_error(Program& p) { show_error_text_wait_key(p, help_text(HelpText::file_write_error)); }

void report_read_error(Program& p) { show_error_text_wait_key(p, help_text(HelpText::file_read_error)); }

}  // namespace zun
