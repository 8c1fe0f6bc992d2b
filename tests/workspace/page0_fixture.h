#pragma once
// A fresh program on page 0 with the screen and work-space routines, a mouse, a keyboard
// and the emulated DOS over a temporary host directory (the directory "work" in it).

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/editor_routines.h"
#include "editor/page_frames.h"
#include "editor/page_select.h"
#include "editor/palette_page.h"
#include "editor/status_line.h"
#include "modules/module_library.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "pc/mouse_driver.h"
#include "screen/text_pages.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "shared/program_exit.h"
#include "shared/workspace_globals.h"
#include "support/recording_midi.h"
#include "support/temp_dir.h"
#include "workspace/clear_workspace.h"
#include "workspace/command_row.h"
#include "workspace/copy_and_help.h"
#include "workspace/directory_list.h"
#include "workspace/file_list.h"
#include "workspace/path_field.h"
#include "workspace/workspace_names.h"
#include "workspace/workspace_routines.h"

namespace zun::test {

class Page0Test : public ::testing::Test {
protected:
    Page0Test() {
        std::filesystem::create_directory(work());
        program.midi_layer = std::make_unique<RecordingMidi>();
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        library = install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        install_editor(program);
        remember_help_index(program, library.help);
        install_workspace_routines(program);
        init_workspace_memories(program);
        pc::DosHost host;
        host.start_directory = work().string();
        dos = pc::install_dos_services(program.machine, host);
        select_page(program, 0);
        load_palette_page(program);
        draw_page_frames(program);
        show_workspace_name(program);
        list_directory(program);
        show_path(program);
        show_copy_selectors(program);
    }

    std::filesystem::path work() const { return dir / "work"; }
    TextPage page0() { return page_view(program, 0); }
    std::string text_at(int row, int column, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text.push_back(char(page0().ch(cell_offset(row, column + i))));
        return text;
    }
    uint8_t attr_at(int row, int column) { return page0().attr(cell_offset(row, column)); }
    bool lit(int row, int column) { return attr_at(row, column) & 0x08; }
    std::string status_line() { return text_at(23, 5, 64); }
    // An armed page-0 command holds the calculation.
    bool held() { return WorkspaceGlobals(program.ds).hold() & kHoldCommand; }
    int open_files() {
        int n = 0;
        for (uint16_t h = pc::DosHandles::kFirstFile; h < pc::DosHandles::kCount; ++h)
            if (const pc::DosHandle* d = dos->handles().get(h); d && d->kind == pc::HandleKind::file) ++n;
        return n;
    }

    // Keys reach the BIOS buffer as it has room, at the machine's poll points.
    void type(const std::string& keys) {
        for (char c : keys) press(uint16_t(c == '\r' ? 0x1C0D : uint8_t(c)));
    }
    void press(uint16_t key) {
        pending_keys.push_back(key);
        idle_polls = 0;
        feed_keys();
    }
    // A left click on page 0, routed as the main loop routes it.
    void click(int row, int column) {
        program.state.cell_row = uint8_t(row);
        program.state.cell_column = uint8_t(column);
        if (row == 16) command_row_click(program);
        if (row >= 18 && row <= 21) file_list_click(program);
    }
    // Two clicks that arm and run a command; true when the program left.
    bool click_twice(int row, int column) {
        click(row, column);
        try {
            click(row, column);
        } catch (const ExitRequest&) {
            return true;
        }
        return false;
    }
    bool exists(const std::string& name) { return std::filesystem::exists(work() / name); }
    std::string name() { return workspace_name(program); }

    TempDir dir;
    pc::FakeClock clock;
    Program program{clock};
    ModuleLibrary library;
    pc::BiosVideo video{program.machine};
    pc::BiosKeyboard keyboard{program.machine};
    pc::MouseDriver mouse{program.machine};
    std::unique_ptr<pc::DosServices> dos;
    RuntimeState& s = program.state;
    std::deque<uint16_t> pending_keys;
    int idle_polls = 0;
    pc::Registration key_feeder = program.machine.add_poll_hook([this] { feed_keys(); });

private:
    // A wait for a key that no test typed would never end.
    void feed_keys() {
        while (!pending_keys.empty() && keyboard.push_key(pending_keys.front())) pending_keys.pop_front();
        if (pending_keys.empty() && ++idle_polls > 1000000)
            throw std::runtime_error("waiting for a key never typed");
    }
};

}  // namespace zun::test
