// The screen routines as start-up, the main loop and exit drive them.
#include <string>

#include "engine/start_up.h"
#include "main/main_loop.h"
#include "main/program_start.h"
#include "shared/program_exit.h"
#include "support/editor_fixture.h"
#include "ui/ui_install.h"

namespace zun::test {
namespace {

class StartUpScreenTest : public EditorTest {
protected:
    // install_ui comes first here, so each test can call start_program straight away.
    explicit StartUpScreenTest(bool with_mouse = true) : EditorTest(with_mouse) { install_ui(program); }
    void pass() {
        program.machine.poll();
        main_loop_pass(program);
    }
    void click(uint8_t column, uint8_t row, uint8_t button) {
        mouse_at(column, row, button);
        pass();
        mouse_at(column, row, 0);
        pass();
    }
};

// TEST_F needs a fixture with a default constructor, so this class passes on the choice of no
// mouse driver.
class StartUpWithoutMouse : public StartUpScreenTest {
protected:
    StartUpWithoutMouse() : StartUpScreenTest(false) {}
};

TEST_F(StartUpScreenTest, WithoutANameShowsPageZeroAndRightClickLeadsToPageOne) {
    start_program(program, "");
    EXPECT_EQ(s.current_page, 0);
    EXPECT_EQ(s.previous_page, 1);
    EXPECT_EQ(video.active_page(), 0);
    EXPECT_EQ(s.button_state, 0x80);
    EXPECT_EQ(mouse->event_mask(), 0x1F);
    EXPECT_TRUE(video.cursor_hidden());
    // Page 0: the palette with the left column drawn over its first columns.
    EXPECT_EQ(text_at(0, 1, 4, 6), "SWITCH");
    EXPECT_EQ(text_at(0, 16, 4, 4), "QUIT");
    EXPECT_EQ(text_at(0, 12, 0, 3), "DEL");
    // Bit 3 of the attribute is the bright bit, which marks the page that a right click leads to.
    EXPECT_EQ(page(0).attr(cell_offset(1, 0)) & 8, 8);  // the return mark to page 1
    EXPECT_EQ(page(1).ch(cell_offset(8, 3)), 0x1E);     // work pages have their panels
    // Start-up has already scanned the palette: the template holds the position, one cell left of
    // the glyph.
    EXPECT_EQ(program.ds.u16(uint16_t(template_of(0xC9) + 2)), cell_offset(2, 4));

    mouse_at(40, 12);
    click(40, 12, 2);
    EXPECT_EQ(s.current_page, 1);
    EXPECT_EQ(video.active_page(), 1);
    click(1, 5, 1);  // page button 5
    EXPECT_EQ(s.current_page, 5);
    // A right click swaps the current and previous pages. After start-up they are 0 and 1, the
    // first right click makes them 1 and 0, page button 5 makes them 5 and 1, and this click makes
    // them 1 and 5.
    click(40, 12, 2);
    EXPECT_EQ(s.current_page, 1);
    EXPECT_EQ(s.previous_page, 5);
}

TEST_F(StartUpScreenTest, CgaSettingClearsAndFramesOnlyFourPages) {
    ConfigBlock(program.ds).set_last_page(3);
    // Last page 3 limits start-up to pages 0 to 3, so this character on page 5 has to survive.
    page(5).set_cell(0, 'x', 0x17);
    start_program(program, "");
    EXPECT_EQ(page(5).ch(0), 'x');
    EXPECT_EQ(text_at(3, 12, 0, 3), "DEL");
    EXPECT_EQ(page(4).ch(cell_offset(12, 0)), 0);
}

TEST_F(StartUpScreenTest, ExitLeavesPageZeroBlankWithTheCursorBack) {
    start_program(program, "");
    // leave_program ends by throwing ProgramExit, so reaching the line after it is a failure.
    try {
        leave_program(program);
        FAIL() << "exit returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(video.active_page(), 0);
    EXPECT_EQ(mouse->event_mask(), 0);
    for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2)) {
        // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
        ASSERT_EQ(page(0).ch(cell), 0) << cell;
        ASSERT_EQ(page(0).attr(cell), 0x07) << cell;
    }
    EXPECT_EQ(video.cursor_shape(), 0x0607);
    EXPECT_EQ(video.cursor_row(0), 0);
    EXPECT_EQ(video.cursor_column(0), 0);
}

TEST_F(StartUpWithoutMouse, ShowsTheMessageWaitsForAKeyAndFails) {
    int polls = 0;
    const pc::Registration hook = program.machine.add_poll_hook([&] {
        // Enter arrives only at the second poll, so start-up has to go on waiting after a poll
        // without a key.
        if (++polls == 2) keyboard.push_key(0x1C0D);
    });
    try {
        start_program(program, "");
        FAIL() << "start-up went on without a mouse";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, kExitNoMouseDriver);
    }
    EXPECT_GE(polls, 2);
    // The key that ended the wait was also taken out of the buffer.
    EXPECT_EQ(keyboard.pending(), 0);
}

}  // namespace
}  // namespace zun::test
