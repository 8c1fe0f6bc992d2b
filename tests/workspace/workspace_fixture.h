/*
 * Gives a test a program ready for work-space calls: the constructor body installs the module
 * library, then the editor, then the work-space memories, all on members that are already built.
 */
#pragma once
// A fresh program with the module library, the screen routines and a DOS of in-memory files.

#include <memory>

#include "editor/editor_routines.h"
#include "editor/page_select.h"
#include "modules/module_library.h"
#include "pc/bios_video.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "support/recording_midi.h"
#include "workspace/clear_workspace.h"
#include "workspace/test_dos.h"

namespace zun::test {

struct WorkspaceProgram {
    WorkspaceProgram() {
        auto layer = std::make_unique<RecordingMidi>();
        // The raw pointer is taken before the move empties the unique_ptr; the program then owns
        // the layer, and midi only observes it.
        midi = layer.get();
        program.midi_layer = std::move(layer);
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        library = install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        install_editor(program);
        init_workspace_memories(program);
    }

    pc::FakeClock clock;
    // Members are built in declaration order, so clock must precede program, and program must
    // precede video and dos, which use its machine.
    Program program{clock};
    ModuleLibrary library;
    pc::BiosVideo video{program.machine};
    TestDos dos{program.machine};
    RecordingMidi* midi = nullptr;
};

}  // namespace zun::test
