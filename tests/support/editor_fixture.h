#pragma once
// A fresh program with the module library, the BIOS services, a mouse driver and the screen
// routines, on a fake clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/editor_routines.h"
#include "editor/page_select.h"
#include "modules/module_library.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/mouse_driver.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "support/recording_midi.h"

namespace zun::test {

class EditorTest : public ::testing::Test {
protected:
    explicit EditorTest(bool with_mouse = true) {
        program.midi_layer = std::make_unique<RecordingMidi>();
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        library = install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        if (with_mouse) mouse = std::make_unique<pc::MouseDriver>(program.machine);
    }

    TextPage page(uint8_t n) { return page_view(program, n); }
    std::string text_at(uint8_t n, int row, int column, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text.push_back(char(page(n).ch(cell_offset(row, column + i))));
        return text;
    }
    uint16_t template_of(uint8_t code) {
        return TypeDescriptor(program.ds, type_table_entry(program.ds, code)).template_offset();
    }
    // The host moves the mouse to a cell with these buttons down.
    void mouse_at(uint8_t column, uint8_t row, uint8_t buttons = 0) {
        mouse->host_mouse(column, row, buttons);
        program.machine.poll();
    }

    pc::FakeClock clock;
    Program program{clock};
    ModuleLibrary library;
    pc::BiosVideo video{program.machine};
    pc::BiosKeyboard keyboard{program.machine};
    std::unique_ptr<pc::MouseDriver> mouse;
    RuntimeState& s = program.state;
    PointerState& ps = editor_installed(program).part<PointerState>();

private:
    // The editor's states are there before the members that refer to them.
    static Program& editor_installed(Program& p) {
        install_editor(p);
        return p;
    }
};

}  // namespace zun::test
