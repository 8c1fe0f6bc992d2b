// The time of day on page 0's status line, through the emulated PC's DOS clock.
#include "editor/time_readout.h"

#include <string>

#include "editor/editor_routines.h"
#include "editor/palette_page.h"
#include "editor/status_line.h"
#include "main/main_loop.h"
#include "main/program_start.h"
#include "pc/dos_services.h"
#include "support/editor_fixture.h"
#include "ui/ui_install.h"

namespace zun::test {
namespace {

// DOS time comes from the member now, read through the lambda at each request, so a test moves the
// clock just by changing that member. The palette page is loaded here too, since the readout is
// drawn into its status line.
class TimeReadoutTest : public EditorTest {
protected:
    TimeReadoutTest() {
        pc::DosHost host;
        host.local_time = [this] { return now; };
        dos = pc::install_dos_services(program.machine, host);
        install_ui(program);
        load_palette_page(program);
    }
    // Leaves seconds and hundredths as they were; now_at sets all four.
    void at(int hour, int minute) {
        now.hour = hour;
        now.minute = minute;
    }
    void now_at(int hour, int minute, int second, int hundredths) {
        at(hour, minute);
        now.second = second;
        now.hundredths = hundredths;
    }
    // Columns 73 to 78 of row 23: the frame bar and "hh:mm".
    std::string readout() { return text_at(0, 23, 73, 6); }
    // Column 76 is the colon: the bar is at 73, the hours at 74 and 75, the minutes at 77 and 78.
    uint8_t colon_attr() { return page(0).attr(cell_offset(23, 76)); }

    pc::DosLocalTime now;
    std::unique_ptr<pc::DosServices> dos;
};

TEST_F(TimeReadoutTest, FirstPassDrawsTheTimeBesideTheFrameBar) {
    // The palette page brings "00:00" with it, before show_time has run at all.
    ASSERT_EQ(readout(),
              "\xB3"
              "00:00");
    at(9, 5);
    show_time(program);
    EXPECT_EQ(readout(),
              "\xB3"
              "09:05");
    for (int column = 74; column <= 78; ++column)
        EXPECT_EQ(page(0).attr(cell_offset(23, column)), 0x03) << column;
    EXPECT_EQ(ps.readout_attr, 0x01);
}

TEST_F(TimeReadoutTest, OnlyTheChangedPartIsRedrawnUnlessTheResetCountdownRuns) {
    at(23, 59);
    show_time(program);
    const TextPage p0 = page(0);
    // Overwrites the characters but not the attributes. An asterisk that survives show_time marks
    // a cell it did not draw.
    auto scribble = [&] {
        for (int column = 73; column <= 78; ++column) p0.set_ch(cell_offset(23, column), '*');
    };

    scribble();
    show_time(program);  // same time
    EXPECT_EQ(readout(), "******");

    at(23, 58);  // minutes only
    show_time(program);
    // A new minute redraws from the colon on, so the bar and the hours keep their asterisks.
    EXPECT_EQ(readout(), "***:58");

    at(0, 58);  // the hours too
    show_time(program);
    // A new hour redraws all six cells, the frame bar included, even though the minutes are the
    // same.
    EXPECT_EQ(readout(),
              "\xB3"
              "00:58");

    // While the countdown is not zero the readout is drawn in full although the time is unchanged.
    s.reset_countdown = 2;
    for (int pass = 0; pass < 2; ++pass) {
        scribble();
        show_time(program);
        EXPECT_EQ(readout(),
                  "\xB3"
                  "00:58")
            << pass;
    }
}

// The remembered time starts as 00:00, matching what the page already shows. At midnight the first
// pass therefore finds no change and leaves the asterisk alone.
TEST_F(TimeReadoutTest, MidnightIsAlreadyOnTheScreen) {
    const TextPage p0 = page(0);
    p0.set_ch(cell_offset(23, 77), '*');
    show_time(program);
    EXPECT_EQ(readout(),
              "\xB3"
              "00:*0");
}

// The pass count, not the clock, drives the colon: the time stays 12:00 throughout.
TEST_F(TimeReadoutTest, TheColonTurnsGreenOnTheEighthPassAndEvery256th) {
    at(12, 0);
    for (int pass = 1; pass < 8; ++pass) {
        show_time(program);
        ASSERT_EQ(colon_attr(), 0x03) << pass;
    }
    show_time(program);
    EXPECT_EQ(colon_attr(), 0x02);
    show_time(program);
    EXPECT_EQ(colon_attr(), 0x02);  // it stays

    // Put back by hand to expose the next write. Passes 10 to 263 must leave it, and pass 264,
    // which is 8 + 256, turns it green again.
    page(0).set_attr(cell_offset(23, 76), 0x03);
    for (int pass = 10; pass < 8 + 256; ++pass) {
        show_time(program);
        ASSERT_EQ(colon_attr(), 0x03) << pass;
    }
    show_time(program);
    EXPECT_EQ(colon_attr(), 0x02);
}

TEST_F(TimeReadoutTest, TheMainLoopKeepsTheReadoutAndTheHoverHelpOnPageZeroOnly) {
    remember_help_index(program, library.help);
    start_program(program, "");
    ASSERT_EQ(s.current_page, 0);
    // Just the length of the help text is compared, as the line may be wider than the text.
    EXPECT_EQ(text_at(0, 23, 5, 67).substr(0, help_text(HelpText::banner).size()),
              help_text(HelpText::banner));

    at(14, 30);
    mouse_at(30, 18);
    main_loop_pass(program);
    EXPECT_EQ(readout(),
              "\xB3"
              "14:30");
    EXPECT_EQ(text_at(0, 23, 5, 67).substr(0, help_text(HelpText::file_list).size()),
              help_text(HelpText::file_list));

    // The clock moves on to 14:31 while page 2 is shown, yet page 0 must still read 14:30.
    select_page(program, 2);
    at(14, 31);
    main_loop_pass(program);
    EXPECT_EQ(readout(),
              "\xB3"
              "14:30");
}

// For a loop that sleeps: the readout changes when the colon turns green (it counts passes,
// so the next tick's pass is due) or, once it is green, at the next minute of the clock.
TEST_F(TimeReadoutTest, IsNextDueAtTheColonsPassOrTheNextMinute) {
    // A colon not yet green makes the very next tick due, whatever the time of day.
    page(0).set_attr(cell_offset(23, 76), 0x03);
    EXPECT_EQ(time_readout_due_ns(program), program.machine.tick_due_ns(1));

    page(0).set_attr(cell_offset(23, 76), 0x02);
    const int64_t start = program.machine.clock().now_ns();
    struct Case {
        int second, hundredths;
        int64_t left_ns;
    };
    // The time left is 60 s less the seconds and hundredths: 30.25 s leaves 29.75 s and 59.99 s
    // leaves 10 ms. Exactly on the minute a whole minute is left, not zero, so a sleeping loop
    // does not spin.
    for (const Case c :
         {Case{30, 25, 29'750'000'000}, Case{0, 0, 60'000'000'000}, Case{59, 99, 10'000'000}}) {
        now_at(9, 5, c.second, c.hundredths);
        EXPECT_EQ(time_readout_due_ns(program) - start, c.left_ns) << c.second << "." << c.hundredths;
    }
}

}  // namespace
}  // namespace zun::test
