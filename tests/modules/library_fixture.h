#pragma once
// A fresh emulated PC with the module library installed.

#include "modules/module_library.h"
#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

struct InstalledLibrary {
    InstalledLibrary() : lib(install_module_library(ds, help)) {}

    pc::Memory memory;
    pc::Segment ds{memory, kDataSegment};
    pc::Segment help{memory, kHelpSegment};
    ModuleLibrary lib;
};

}  // namespace zun
