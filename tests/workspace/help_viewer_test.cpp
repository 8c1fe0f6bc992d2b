// The HELP viewer: screens of the info file chosen by row and column through the mouse, the
// last screen remembered, page 0 put back and the info file closed on every way out.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/pointer.h"
#include "page0_fixture.h"
#include "pc/dos_handles.h"
#include "shared/workspace_globals.h"
#include "workspace/help_viewer.h"
#include "workspace/page0_variables.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Screen n of the info file is all letter 'A' + n on attribute 1Eh.
Bytes info_file(int screens, size_t tail = 0) {
    Bytes b;
    for (int n = 0; n < screens; ++n)
        for (int i = 0; i < kHelpScreenSize / 2; ++i) b.insert(b.end(), {uint8_t('A' + n), 0x1E});
    b.insert(b.end(), tail, uint8_t('!'));
    return b;
}

struct HostMouse {
    uint8_t column, row, buttons;
};

class HelpViewer : public Page0Test {
protected:
    HelpViewer() {
        pointer_init(program);
        program.pointer.reread_cell = 1;
        pointer_show(program);
    }

    // A left click at a cell, as the host reports it: press, then release.
    void script_click(uint8_t column, uint8_t row, uint8_t button = 1) {
        script.push_back({column, row, button});
        script.push_back({column, row, 0});
    }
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
        program.pointer.reread_cell = 1;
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
    // The letter of the screen shown at each left press.
    std::string shown;
    int waits = 0;

private:
    void feed_mouse() {
        if (help_handle(program) == 0 || mouse.event_mask() == 0) return;
        if (script.empty()) {
            if (++waits > 1000) throw std::runtime_error("the viewer waits for a click never made");
            return;
        }
        const HostMouse m = script.front();
        script.pop_front();
        if (m.buttons & 1) shown.push_back(char(page0().ch(cell_offset(10, 40))));
        mouse.host_mouse(m.column, m.row, m.buttons);
    }
    pc::Registration mouse_feeder = program.machine.add_poll_hook([this] { feed_mouse(); });
};

TEST_F(HelpViewer, MenuColumnsChooseTheScreenByRowAndOtherClicksLeave) {
    write_file(work() / "zun.inf", info_file(24));
    const Bytes before = page0_bytes();
    script_click(75, 3);   // screen 3, at offset 12000
    script_click(71, 23);  // the last menu row
    script_click(79, 0);
    script_click(70, 5);   // left of the menu: leave
    run_help();
    EXPECT_EQ(shown, "ADXA");
    EXPECT_EQ(help_offset(program), 0u);
    EXPECT_TRUE(page0_bytes() == before);
    expect_left();

    for (const HostMouse way_out : {HostMouse{71, 24, 1}, HostMouse{0, 0, 1}, HostMouse{40, 12, 1}}) {
        SCOPED_TRACE(int(way_out.column) * 100 + way_out.row);
        shown.clear();
        script_click(72, 2);
        script_click(way_out.column, way_out.row);
        run_help();
        EXPECT_EQ(shown, "AC");
        EXPECT_TRUE(page0_bytes() == before);
        expect_left();
        set_help_offset(program, 0);
    }
}

TEST_F(HelpViewer, TheScreenLastShownComesFirstNextTime) {
    write_file(work() / "zun.inf", info_file(8));
    script_click(76, 6);
    script_click(10, 10);
    run_help();
    EXPECT_EQ(help_offset(program), 6u * kHelpScreenSize);

    shown.clear();
    script_click(10, 10);
    run_help();
    EXPECT_EQ(shown, "G");
    expect_left();
}

// A screen the file does not hold whole closes the viewer, and the next view starts at 0.
TEST_F(HelpViewer, AScreenPastTheEndLeavesAndResetsTheOffset) {
    write_file(work() / "zun.inf", info_file(3, 100));
    const Bytes before = page0_bytes();
    script_click(75, 3);  // only 100 bytes of screen 3
    run_help();
    EXPECT_EQ(shown, "A");
    EXPECT_EQ(help_offset(program), 0u);
    EXPECT_TRUE(page0_bytes() == before);
    expect_left();

    write_file(work() / "zun.inf", {});
    shown.clear();
    run_help();  // no screen at all
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(page0_bytes() == before);
    expect_left();
}

TEST_F(HelpViewer, RightButtonDoesNothingWhileTheViewerWaits) {
    write_file(work() / "zun.inf", info_file(4));
    script_click(40, 12, 2);
    script_click(74, 1);
    script_click(5, 5);
    run_help();
    EXPECT_EQ(shown, "AB");
    expect_left();
}

TEST_F(HelpViewer, ViewingFlushesMidiAndRunsWithTheCommandHold) {
    write_file(work() / "zun.inf", info_file(2));
    auto& midi = static_cast<RecordingMidi&>(program.midi());
    const int flushes = midi.flushes;
    bool held_while_viewing = false;
    const pc::Registration probe = program.machine.add_poll_hook([&] {
        if (help_handle(program) != 0) held_while_viewing = WorkspaceGlobals(program.ds).hold() & kHoldCommand;
    });
    script_click(3, 3);
    run_help();
    EXPECT_EQ(midi.flushes, flushes + 1);
    EXPECT_TRUE(held_while_viewing);
    expect_left();
}

}  // namespace
}  // namespace zun::test
