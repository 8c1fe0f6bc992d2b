// Console output through the BIOS video services: teletype control characters, wrapping and
// scrolling, the attribute of printed text, and the background colour register.

#include <gtest/gtest.h>

#include <string>

#include "pc/bios_video.h"
#include "pc/machine.h"
#include "shared/bios_console.h"
#include "support/page_text.h"

namespace zun {
namespace {

struct BiosConsoleTest : ::testing::Test {
    pc::FakeClock clock;
    pc::Machine m{clock};
    pc::BiosVideo video{m};
    BiosConsole console{m};

    std::string row(int r) const { return pc_test::page0_row(m.memory(), r); }
    uint8_t attribute(int r, int c) const { return pc_test::page0_attribute(m.memory(), r, c); }
    void fill_screen(uint8_t ch, uint8_t attr) {
        for (uint16_t i = 0; i < 80 * 25; ++i) {
            m.memory().write8(pc::linear(0xB800, uint16_t(2 * i)), ch);
            m.memory().write8(pc::linear(0xB800, uint16_t(2 * i + 1)), attr);
        }
    }
};

TEST_F(BiosConsoleTest, ModeSetClearsAndPrintedTextIsLightGrey) {
    fill_screen('#', 0x4E);
    console.set_text_mode();
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(attribute(24, 79), 0x07);
    console.set_cursor(3, 5);
    console.print_text("ab\bc\r\nd\a");
    EXPECT_EQ(row(3), "     ac");
    EXPECT_EQ(row(4), "d");
    EXPECT_EQ(attribute(3, 5), 0x07);
    EXPECT_EQ(video.cursor_row(0), 4);
    EXPECT_EQ(video.cursor_column(0), 1);
}

TEST_F(BiosConsoleTest, LongLineWrapsAndTheLastRowScrolls) {
    console.set_text_mode();
    console.print_text("top\r\n");
    console.set_cursor(24, 78);
    console.print_text("xyz");  // x and y fill the last row, z wraps and scrolls
    EXPECT_EQ(row(23), std::string(78, ' ') + "xy");
    EXPECT_EQ(row(24), "z");
    EXPECT_EQ(row(0), "");  // "top" scrolled away
    EXPECT_EQ(video.cursor_row(0), 24);
    console.print_text("\n");
    EXPECT_EQ(row(23), "z");
}

// The installer's newline is LF, CR; a tap on the teletype sees what was printed, in order.
TEST_F(BiosConsoleTest, LineFeedThenCarriageReturnStartsTheNextLine) {
    std::string tapped;
    video.set_teletype_tap([&](uint8_t c) { tapped += char(c); });
    console.set_text_mode();
    console.set_cursor(2, 10);
    console.print_text("No.\n\rnext");
    EXPECT_EQ(row(2), "          No.");
    EXPECT_EQ(row(3), "next");
    EXPECT_EQ(video.cursor_row(0), 3);
    EXPECT_EQ(video.cursor_column(0), 4);
    EXPECT_EQ(tapped, "No.\n\rnext");
}

// Clearing keeps the colours; a mode set puts them back.
TEST_F(BiosConsoleTest, BackgroundRegisterSurvivesClearButNotModeSet) {
    console.set_text_mode();
    const uint32_t changes = video.colour_changes();
    console.set_background(0, 0, 31);
    EXPECT_EQ(video.colour_register(0), (pc::BiosVideo::Dac{0, 0, 31}));
    EXPECT_NE(video.colour_changes(), changes);
    console.print_text("text");
    console.clear_screen();
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(video.cursor_column(0), 0);
    EXPECT_EQ(video.colour_register(0), (pc::BiosVideo::Dac{0, 0, 31}));
    console.set_text_mode();
    EXPECT_EQ(video.colour_register(0), (pc::BiosVideo::Dac{0, 0, 0}));
    EXPECT_EQ(video.colour_register(pc::BiosVideo::attribute_register(7)), (pc::BiosVideo::Dac{42, 42, 42}));
    EXPECT_EQ(pc::BiosVideo::attribute_register(6), 0x14);
}

}  // namespace
}  // namespace zun
