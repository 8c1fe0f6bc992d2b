#pragma once
// Where the programs keep what they write about themselves (logs): the XDG state directory.

#include <string>

namespace host {

// $XDG_STATE_HOME/zunthesis, or ~/.local/state/zunthesis; empty when neither variable gives an
// absolute path. Not made here.
std::string state_directory();

}  // namespace host
