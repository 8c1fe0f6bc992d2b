#pragma once
// The installer: asks which MIDI interface is used, installs the matching build of the main
// program as zun.exe in the current directory, starts the setup utility when an interface
// was named, and prints its closing notes. It runs on an emulated PC with the BIOS video
// and keyboard and the DOS services installed, its prefix at `layout.psp`.

#include <cstdint>

#include "install/install_layout.h"
#include "pc/machine.h"

namespace zun {

struct InstallerResult {
    uint8_t exit_code = 0;
    // Ended by Ctrl-C at a question, through DOS.
    bool by_break = false;
};

InstallerResult run_installer(pc::Machine& machine, const InstallLayout& layout = {});

}  // namespace zun
