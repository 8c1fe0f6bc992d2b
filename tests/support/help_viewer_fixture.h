#pragma once
// A program on page 0 whose HELP viewer is run with scripted mouse reports: what page 0
// shows at each left press is kept, and the ways out are checked.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/dos_handles.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/workspace_globals.h"
#include "workspace/help_viewer.h"
#include "workspace/page0_fixture.h"
#include "workspace/page0_variables.h"

namespace zun::test {

using Bytes = std::vector<uint8_t>;

struct HostMouse {
    uint8_t column, row, buttons;
    bool whole = false;  // the press and its release in one report
};

class HelpViewer : public Page0Test {
protected:
    HelpViewer() {
        pointer_init(program);
        program.part<PointerState>().reread_cell = 1;
        pointer_show(program);
    }

    // A left click at a cell, as the host reports it: press, then release.
    void script_click(uint8_t column, uint8_t row, uint8_t button = 1) {
        script.push_back({column, row, button});
        script.push_back({column, row, 0});
    }
    void script_whole_click(uint8_t column, uint8_t row) { script.push_back({column, row, 1, true}); }
    // Arms and runs HELP; the viewer takes the scripted mouse reports while it waits.
    void run_help() {
        click(16, 20);
        ASSERT_EQ(s.ui_state, kUiHelpArmed);
        click(16, 20);
        // The button of the last click comes up after the viewer left.
        ASSERT_LE(script.size(), 1u) << "the viewer left before the script ended";
        if (!script.empty()) {
            EXPECT_EQ(script.front().buttons, 0);
            mouse.host_mouse(script.front().column, script.front().row, 0);
            script.clear();
            program.machine.poll();
        }
    }
    // Page 0 as it is under the soft cursor.
    Bytes page0_bytes() {
        pointer_hide(program);
        Bytes b(4096);
        pc::Segment(program.machine.memory(), page_segment(0)).read_bytes(0, b.data(), 4096);
        program.part<PointerState>().reread_cell = 1;
        pointer_show(program);
        return b;
    }
    int open_files() {
        int n = 0;
        for (uint16_t h = pc::DosHandles::kFirstFile; h < pc::DosHandles::kCount; ++h)
            if (const pc::DosHandle* d = dos->handles().get(h); d && d->kind == pc::HandleKind::file) ++n;
        return n;
    }
    void expect_left() {
        EXPECT_EQ(open_files(), 0);
        EXPECT_EQ(help_handle(program), 0);
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_FALSE(lit(16, 19));
        EXPECT_FALSE(WorkspaceGlobals(program.ds).hold() & kHoldCommand);
    }

    std::deque<HostMouse> script;
    // The letter of the screen shown at each left press, and the whole screen.
    std::string shown;
    std::vector<Bytes> shown_screens;
    int waits = 0;

private:
    // The screen on page 0 as it is under the soft cursor.
    Bytes shown_screen() {
        Bytes b(kHelpScreenSize);
        pc::Segment(program.machine.memory(), page_segment(0)).read_bytes(0, b.data(), kHelpScreenSize);
        const uint16_t cell = program.part<PointerState>().cursor_cell,
                       word = program.part<PointerState>().saved_cursor_cell;
        if (cell + 1u < b.size()) {
            b[cell] = uint8_t(word);
            b[cell + 1u] = uint8_t(word >> 8);
        }
        return b;
    }
    void feed_mouse() {
        if (help_handle(program) == 0 || mouse.event_mask() == 0) return;
        if (script.empty()) {
            if (++waits > 1000) throw std::runtime_error("the viewer waits for a click never made");
            return;
        }
        const HostMouse m = script.front();
        script.pop_front();
        if (m.buttons & 1) {
            shown.push_back(char(page0().ch(cell_offset(10, 40))));
            shown_screens.push_back(shown_screen());
        }
        mouse.host_mouse(m.column, m.row, m.buttons);
        if (m.whole) mouse.host_mouse(m.column, m.row, 0);
    }
    pc::Registration mouse_feeder = program.machine.add_poll_hook([this] { feed_mouse(); });
};

}  // namespace zun::test
