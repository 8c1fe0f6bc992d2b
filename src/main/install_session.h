#pragma once
// One run of the installer on this machine's terminal, in the current directory: its
// questions and notes are ordinary lines on the terminal's own screen, and the setup
// utility it starts has the terminal until it returns.

namespace zun {

// Returns the installer's exit code; 130 when Ctrl-C at a question ended it.
int run_install_on_terminal();

}  // namespace zun
