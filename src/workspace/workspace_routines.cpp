/*
 * Connects the work-space commands to the program and does the start-up load. The load goes from
 * the command tail to a stored name, then through a name check to the file.
 */
#include "workspace/workspace_routines.h"

#include "editor/editor_routines.h"
#include "screen/pending_command.h"
#include "shared/program.h"
#include "workspace/command_row.h"
#include "workspace/copy_and_help.h"
#include "workspace/directory_list.h"
#include "workspace/file_list.h"
#include "workspace/help_viewer.h"
#include "workspace/memory_transfer.h"
#include "workspace/page0_commands.h"
#include "workspace/path_field.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_names.h"

namespace zun {

void install_workspace_routines(Program& p) {
    install_editor(p);
    install_cancel_routine(p, CancelRoutine::cancel_quit, cancel_quit);
    install_cancel_routine(p, CancelRoutine::cancel_exit, cancel_exit);
    install_cancel_routine(p, CancelRoutine::cancel_save, cancel_save);
    install_cancel_routine(p, CancelRoutine::cancel_zap, cancel_zap);
    install_cancel_routine(p, CancelRoutine::cancel_file_selection, cancel_file_selection);
    install_cancel_routine(p, CancelRoutine::cancel_copy, cancel_copy);
    install_cancel_routine(p, CancelRoutine::cancel_help, cancel_help);
}

bool load_named_workspace(Program& p, std::string_view command_tail) {
    if (!command_line_name(p, command_tail)) return false;
    const std::string name = workspace_name(p);
    // The check comes before the load because a tail of blanks gets through command_line_name as a
    // bare ".ZPF", which is refused here. A file that does not open and one that fails to read
    // both give false.
    return is_workspace_file_name(name) && load_workspace(p, name) == LoadResult::loaded;
}

}  // namespace zun
