/*
 * Checks the fatal message that is written on page 0, signalled with two beeps and held until a
 * key is pressed. The fixture collects what the program prints through DOS and shows a different
 * page, so that the target page is tested too. Since the call under test waits for its key, each
 * test first sets up a hook that delivers one during the wait.
 */
#include "screen/error_report.h"

#include <string>

#include "editor/palette_page.h"
#include "modules/help_segment.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

class ErrorReportTest : public EditorTest {
protected:
    ErrorReportTest() {
        // DOS function 09h prints the text at DS:DX up to a '$', which is not printed itself.
        // Collecting it here makes the beeps countable.
        program.machine.dos().set_function(0x09, [this](pc::Regs& r) {
            const pc::Segment at(program.machine.memory(), r.ds);
            for (uint16_t i = r.dx; at.u8(i) != '$'; ++i) printed.push_back(char(at.u8(i)));
        });
        copy_palette_screen(program);
        show_page(program, 3);  // the message goes to page 0 whatever page is shown
    }
    // A key arrives after a few poll points.
    pc::Registration key_later(uint16_t code) {
        return program.machine.add_poll_hook([this, code] {
            // The key comes at the third poll and at no other, so exactly one is there to be
            // taken. Callers keep the returned registration in a local until the test ends.
            if (++polls == 3) keyboard.push_key(code);
        });
    }
    std::string printed;
    int polls = 0;
};

TEST_F(ErrorReportTest, MessageOnTheStatusLineTwoBeepsAndAKey) {
    const pc::Registration hook = key_later(0x1C0D);
    const std::string message = "Mouse Driver Not Found - ZUN will exit.  Press any key....";
    show_error_wait_key(program, library.help.record(HelpText::mouse_driver_not_found));
    EXPECT_EQ(text_at(0, 23, 5, int(message.size())), message);
    EXPECT_EQ(page(0).ch(cell_offset(23, 5 + int(message.size()))), 0);
    EXPECT_EQ(page(0).ch(cell_offset(23, 5 + 66)), 0);  // the 67th cell
    EXPECT_EQ(page(0).ch(cell_offset(23, 73)), 0xB3);   // the line ends there
    // The attribute covers columns 5 to 72, 68 cells, one more than the 67 the text may fill.
    for (int c = 5; c <= 72; ++c) EXPECT_EQ(page(0).attr(cell_offset(23, c)), 0x05) << c;
    EXPECT_EQ(printed, "\a\a");
    EXPECT_EQ(keyboard.pending(), 0);  // the key was taken
    EXPECT_EQ(page(3).ch(cell_offset(23, 5)), 0);
}

TEST_F(ErrorReportTest, TextFormWritesTheSameAndLongLinesStopAtSixtySeven) {
    const pc::Registration hook = key_later(0x011B);
    // Of 80 characters, 67 fit into columns 5 to 71. Column 72 must stay a blank before the frame.
    show_error_text_wait_key(program, std::string(80, 'x'));
    EXPECT_EQ(text_at(0, 23, 5, 67), std::string(67, 'x'));
    EXPECT_EQ(page(0).ch(cell_offset(23, 72)), ' ');
    EXPECT_EQ(printed, "\a\a");
}

}  // namespace
}  // namespace zun::test
