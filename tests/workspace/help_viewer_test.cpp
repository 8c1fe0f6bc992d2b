// The HELP viewer: screens of the info file chosen by row and column through the mouse, the
// last screen remembered, page 0 put back and the info file closed on every way out.

#include <string>
#include <vector>

#include "support/help_viewer_fixture.h"

namespace zun::test {
namespace {

// Screen n of the info file is all letter 'A' + n on attribute 1Eh.
Bytes info_file(int screens, size_t tail = 0) {
    Bytes b;
    for (int n = 0; n < screens; ++n)
        for (int i = 0; i < kHelpScreenSize / 2; ++i) b.insert(b.end(), {uint8_t('A' + n), 0x1E});
    b.insert(b.end(), tail, uint8_t('!'));
    return b;
}

TEST_F(HelpViewer, MenuColumnsChooseTheScreenByRowAndOtherClicksLeave) {
    write_file(work() / "zun.inf", info_file(24));
    const Bytes before = page0_bytes();
    script_click(75, 3);   // screen 3, at offset 12000
    script_click(71, 23);  // the last menu row
    script_click(79, 0);
    script_click(70, 5);  // left of the menu: leave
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

// A terminal that reports each click whole: every one still turns a screen, once.
TEST_F(HelpViewer, ClicksReportedWholeAreEachSeenOnce) {
    write_file(work() / "zun.inf", info_file(8));
    script_whole_click(75, 3);
    script_whole_click(75, 5);
    script_whole_click(75, 5);
    script_whole_click(10, 10);
    run_help();
    EXPECT_EQ(shown, "ADFF");
    expect_left();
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
        if (help_handle(program) != 0)
            held_while_viewing = WorkspaceGlobals(program.ds).hold() & kHoldCommand;
    });
    script_click(3, 3);
    run_help();
    EXPECT_EQ(midi.flushes, flushes + 1);
    EXPECT_TRUE(held_while_viewing);
    expect_left();
}

}  // namespace
}  // namespace zun::test
