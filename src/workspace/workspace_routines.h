#pragma once
// Installs the editor's and the lower layers' states and puts the page-0 commands' cancel
// routines into the pending command's table.

#include <string_view>

namespace zun {

struct Program;

void install_workspace_routines(Program& p);

// Start-up: loads the work space named in the command tail. A name that cannot be opened
// stays as the name of the empty work space; reports whether a work space was loaded.
bool load_named_workspace(Program& p, std::string_view command_tail);

}  // namespace zun
