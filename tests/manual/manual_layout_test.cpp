// The HELP file drawn from its screens: whole screens, the menu of every screen in the
// viewer's columns, page 0's colours, the list of screens, and the limits of the menu.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "editor/palette_screen.h"
#include "manual/manual_layout.h"
#include "screen/cell_attributes.h"
#include "shared/screen_text.h"

namespace zun::manual {
namespace {

// The source name is made from the menu label, so an error about "Index" names Index.txt. The -1
// means that the body holds no list of screens.
ManualScreen screen(const std::string& menu, const std::string& title, std::vector<TextLine> body = {}) {
    return {menu + ".txt", menu, title, std::move(body), -1};
}

// Reads one screen of a drawn file by row and column. It keeps a bare pointer into the file's
// bytes, so the file must outlive it; a temporary file serves only within the same expression.
class Drawn {
public:
    Drawn(const ManualFile& file, size_t n) : cells_(file.data() + n * kHelpScreenSize) {}
    uint8_t ch(int row, int column) const { return cells_[cell_offset(row, column)]; }
    uint8_t attr(int row, int column) const { return cells_[cell_offset(row, column) + 1u]; }
    std::string text(int row, int column, int length) const {
        std::string s;
        for (int i = 0; i < length; ++i) s.push_back(char(ch(row, column + i)));
        return s;
    }

private:
    const uint8_t* cells_;
};

// Turns a refusal into a test failure that shows its place and reason. ADD_FAILURE does not stop
// the test, so an empty file is returned, and a caller should check the size before reading cells.
ManualFile build(std::vector<ManualScreen> screens) {
    auto built = build_manual(std::move(screens));
    if (auto* e = std::get_if<ManualError>(&built)) ADD_FAILURE() << e->where << ": " << e->message;
    return std::holds_alternative<ManualFile>(built) ? std::get<ManualFile>(built) : ManualFile{};
}

TEST(ManualLayout, EveryScreenCarriesTheMenuOfAllScreensWithItsOwnRowLit) {
    const ManualFile file =
        build({screen("Index", "Contents"), screen("Start", "Getting started"), screen("MIDI", "Ports")});
    ASSERT_EQ(file.size(), 3u * kHelpScreenSize);
    // Labels are padded to eight characters; with the blank before them they fill the nine cells
    // compared below.
    const std::string labels[] = {"Index   ", "Start   ", "MIDI    "};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const Drawn d(file, n);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(d.text(r, kHelpMenuColumn, 9), " " + labels[r]);
            // The highlight bit is added to the usual colour across the full width of the row,
            // blanks included.
            const uint8_t lit = size_t(r) == n ? kAttrHighlight : 0;
            for (int c = kHelpMenuColumn; c < 80; ++c) EXPECT_EQ(d.attr(r, c), kPage0FileListAttr | lit);
        }
        // Rows without a screen must be blank, or the menu would offer something that leads
        // nowhere.
        for (int r = 3; r < 25; ++r) EXPECT_EQ(d.text(r, kHelpMenuColumn, 9), std::string(9, ' '));
    }
}

TEST(ManualLayout, TheBodyStandsInAFrameInPage0Colours) {
    const TextLine heading = {{RunStyle::heading, "Pages"}};
    const TextLine text = {{RunStyle::text, "Place "}, {RunStyle::symbol, "\x99"}, {RunStyle::text, " here"}};
    const ManualFile file = build({screen("Index", "Contents", {heading, text})});
    const Drawn d(file, 0);
    // Code page 437 double-line box characters: C9h, BBh, C8h and BCh are the corners, BAh the
    // sides and CDh the horizontal line.
    EXPECT_EQ(d.ch(0, 0), 0xC9);
    EXPECT_EQ(d.ch(0, kFrameRightColumn), 0xBB);
    EXPECT_EQ(d.ch(24, 0), 0xC8);
    EXPECT_EQ(d.ch(24, kFrameRightColumn), 0xBC);
    for (int r = 1; r < 24; ++r) {
        EXPECT_EQ(d.ch(r, 0), 0xBA);
        EXPECT_EQ(d.ch(r, kFrameRightColumn), 0xBA);
        EXPECT_EQ(d.attr(r, 0), kPage0FrameAttr);
    }
    EXPECT_EQ(d.text(0, 2, 10), " Contents ");
    EXPECT_EQ(d.attr(0, 3), kPage0TitleAttr);
    EXPECT_EQ(d.ch(0, 1), 0xCD);
    // The title with its two blanks takes columns 2 to 11, so the frame line resumes at column 12.
    EXPECT_EQ(d.ch(0, 12), 0xCD);
    EXPECT_EQ(d.attr(24, 3), kPage0StatusAttr);

    EXPECT_EQ(d.text(1, kBodyFirstColumn, 5), "Pages");
    EXPECT_EQ(d.attr(1, kBodyFirstColumn), kPage0TitleAttr);
    EXPECT_EQ(d.text(2, kBodyFirstColumn, 12), "Place \x99 here");
    EXPECT_EQ(d.attr(2, kBodyFirstColumn), kAttrGlyph);
    // "Place " is six characters long, which puts the symbol at offset 6. It alone is highlighted;
    // the text around it keeps the plain glyph colour.
    EXPECT_EQ(d.attr(2, kBodyFirstColumn + 6), kAttrGlyph | kAttrHighlight);
    // The first row after the body is blank from column 1 up to the cell before the right frame.
    EXPECT_EQ(d.text(3, 1, kFrameRightColumn - 1), std::string(kFrameRightColumn - 1, ' '));
}

TEST(ManualLayout, TheListOfScreensNamesEveryOtherScreen) {
    const std::vector<TextLine> body = {{{RunStyle::text, "Read on:"}}, {}, {{RunStyle::text, "End"}}};
    std::vector<ManualScreen> screens = {screen("Index", "Contents", body),
                                         screen("Start", "Getting started"), screen("MIDI", "Ports")};
    screens[0].contents_row = 1;
    const ManualFile file = build(screens);
    const Drawn d(file, 0);
    EXPECT_EQ(d.text(1, kBodyFirstColumn, 8), "Read on:");
    // Two blanks, the label padded to eight and two more blanks put the title at offset 12; its 15
    // characters end the row at 27.
    EXPECT_EQ(d.text(2, kBodyFirstColumn, 27), "  Start     Getting started");
    EXPECT_EQ(d.attr(2, kBodyFirstColumn + 2), kPage0TitleAttr);
    EXPECT_EQ(d.attr(2, kBodyFirstColumn + 12), kAttrGlyph);
    EXPECT_EQ(d.text(3, kBodyFirstColumn, 17), "  MIDI      Ports");
    EXPECT_EQ(d.text(4, kBodyFirstColumn, 3), "End");

    // A list that would push the body past the frame is refused.
    screens[0].body.resize(size_t(kBodyRows));
    // The body now has 23 lines, one of which becomes two list rows, and 24 exceeds the room by
    // one.
    const auto built = build_manual(screens);
    ASSERT_TRUE(std::holds_alternative<ManualError>(built));
    EXPECT_EQ(std::get<ManualError>(built).where, "Index.txt");
    EXPECT_NE(std::get<ManualError>(built).message.find("24 body lines"), std::string::npos);
}

TEST(ManualLayout, TheMenuLimitsTheNumberOfScreens) {
    std::vector<ManualScreen> screens;
    for (int i = 0; i < kMaxScreens; ++i) screens.push_back(screen("S" + std::to_string(i), "Screen"));
    // build takes its screens by value, so the same list can be drawn again and extended below.
    EXPECT_EQ(build(screens).size(), size_t(kMaxScreens) * kHelpScreenSize);
    // Numbering starts at 0, so the last of 24 screens is S23, on menu row 23.
    EXPECT_EQ(Drawn(build(screens), kMaxScreens - 1).text(kMaxScreens - 1, kMenuLabelColumn, 3), "S23");

    screens.push_back(screen("S24", "One too many"));
    const auto too_many = build_manual(screens);
    ASSERT_TRUE(std::holds_alternative<ManualError>(too_many));
    // The error names the first screen past the limit, not the first of the list.
    EXPECT_EQ(std::get<ManualError>(too_many).where, "S24.txt");
    EXPECT_NE(std::get<ManualError>(too_many).message.find("25 screens"), std::string::npos);

    const auto none = build_manual({});
    ASSERT_TRUE(std::holds_alternative<ManualError>(none));
    EXPECT_NE(std::get<ManualError>(none).message.find("no screens"), std::string::npos);
}

}  // namespace
}  // namespace zun::manual
