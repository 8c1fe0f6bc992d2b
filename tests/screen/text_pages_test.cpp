/*
 * Checks page switching, clearing and frame drawing on the text pages. show_page updates the
 * current and previous page numbers, the segment and the page the video shows, and marks the
 * return page's row in the first two columns. The clearing calls take no page number and work on
 * the current page, so a show_page has to come first. The configured last page must be set before
 * the call it is to affect: it folds page numbers in show_page and ends the drawing in
 * draw_page_frames.
 */
#include "screen/text_pages.h"

#include "editor/page_frames.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

class TextPagesTest : public EditorTest {
protected:
    // Needs bit 3 in both cells, whereas marks_on counts a row with either, so half a mark left
    // behind still shows up there. marks_on suits pages without frames: a frame's own 0x0D at row
    // 16, column 1 has that bit too.
    bool marked(uint8_t n, int row) {
        return (page(n).attr(cell_offset(row, 0)) & 8) && (page(n).attr(cell_offset(row, 1)) & 8);
    }
    int marks_on(uint8_t n) {
        int count = 0;
        for (int row = 0; row < 25; ++row)
            count +=
                (page(n).attr(cell_offset(row, 0)) & 8) != 0 || (page(n).attr(cell_offset(row, 1)) & 8) != 0;
        return count;
    }
};

TEST_F(TextPagesTest, SelectPageKeepsHistoryAndMovesTheReturnMark) {
    show_page(program, 2);
    show_page(program, 5);
    EXPECT_EQ(s.current_page, 5);
    EXPECT_EQ(s.previous_page, 2);
    // Pages lie 0x100 paragraphs apart from 0xB800, so page 5 is at 0xB800 + 0x500.
    EXPECT_EQ(s.page_segment_now, 0xBD00);
    EXPECT_EQ(video.active_page(), 5);
    EXPECT_TRUE(marked(5, 2));
    EXPECT_EQ(marks_on(2), 0);  // the mark left page 2 with it

    // The right button's way back and forth.
    show_page(program, s.previous_page);
    EXPECT_EQ(s.current_page, 2);
    EXPECT_TRUE(marked(2, 5));
    EXPECT_EQ(marks_on(5), 0);
    show_page(program, s.previous_page);
    EXPECT_EQ(s.current_page, 5);
}

TEST_F(TextPagesTest, SelectingTheShownPageMakesItItsOwnReturnPage) {
    show_page(program, 3);
    show_page(program, 3);
    EXPECT_EQ(s.previous_page, 3);
    EXPECT_TRUE(marked(3, 3));
    // The first call marked the row of the page shown before it; that mark must be gone, or two
    // rows would count.
    EXPECT_EQ(marks_on(3), 1);
}

TEST_F(TextPagesTest, TheConfiguredMaskFoldsPageNumbers) {
    // The value works as a bit mask, not a limit: 5 & 3 is page 1, at segment 0xB900.
    ConfigBlock(program.ds).set_last_page(3);
    show_page(program, 5);
    EXPECT_EQ(s.current_page, 1);
    EXPECT_EQ(s.page_segment_now, 0xB900);
    EXPECT_EQ(video.active_page(), 1);
}

TEST_F(TextPagesTest, ClearingFillsOnlyTheCurrentPage) {
    for (uint8_t n : std::initializer_list<uint8_t>{uint8_t(1), uint8_t(2)})
        page(n).set_cell(cell_offset(24, 79), 'x', 0x1F);
    show_page(program, 1);
    clear_page(program);
    EXPECT_EQ(page(1).ch(cell_offset(24, 79)), 0);
    EXPECT_EQ(page(1).attr(cell_offset(24, 79)), 0);
    EXPECT_EQ(page(2).ch(cell_offset(24, 79)), 'x');
    // The 96 bytes after the 4000 of the page are not part of it.
    page(1).set_cell(4000, 'y', 1);
    // Unlike clear_page, this leaves attribute 0x07, so characters written later without an
    // attribute are visible.
    clear_page_normal(program);
    for (uint16_t cell :
         std::initializer_list<uint16_t>{uint16_t(0), cell_offset(12, 40), cell_offset(24, 79)}) {
        EXPECT_EQ(page(1).ch(cell), 0);
        EXPECT_EQ(page(1).attr(cell), 0x07);
    }
    EXPECT_EQ(page(1).ch(4000), 'y');
}

TEST_F(TextPagesTest, FramesDrawTheLeftColumnEverywhereAndPanelsOnWorkPages) {
    draw_page_frames(program);
    for (uint8_t n = 0; n < 8; ++n) {
        EXPECT_EQ(text_at(n, 12, 0, 3), "DEL");
        EXPECT_EQ(text_at(n, 16, 0, 3), "SAB");
        EXPECT_EQ(text_at(n, 24, 0, 3), "E:F");
        EXPECT_EQ(page(n).ch(cell_offset(3, 0)), 0x0F);
        EXPECT_EQ(page(n).ch(cell_offset(3, 2)), '3');
        // Each page marks its own number.
        for (uint8_t row = 0; row < 8; ++row)
            EXPECT_EQ(page(n).attr(cell_offset(row, 2)), row == n ? 0x0E : 0x06);
    }
    struct Expect {
        int row, column;
        uint8_t ch, attr;
    };
    // clang-format off
    const Expect work_page[] = {
        {16, 1, 'A', 0x0D}, {17, 1, ':', 0x01}, {20, 0, '6', 0x05},  // left column
        {0, 3, 0xFA, 0x05}, {7, 4, 0xF9, 0x0B}, {7, 8, 0xF9, 0x05}, {7, 11, 0xFA, 0x05},  // rhythm grid
        {8, 3, 0x1E, 0x05}, {8, 7, 0xEA, 0x04}, {8, 11, 0x1F, 0x05},
        {9, 3, 0x9B, 0x04}, {9, 5, '3', 0x05}, {9, 9, '+', 0x06}, {9, 11, '0', 0x05},
        {0, 12, 0, 0}, {0, 13, 'U', 0x05}, {0, 15, 0xEA, 0x04}, {0, 20, '0', 0x07}, {0, 26, 'J', 0x0C},
        {0, 27, 'P', 0x06}, {0, 28, 'a', 0x06}, {0, 37, 'j', 0x06}, {0, 38, 0, 0},  // bar
        {24, 3, 0xDD, 0x60}, {24, 4, 0, 0x60}, {24, 70, 0, 0x60}, {24, 71, 0, 0},  // help bar
    };
    // clang-format on
    for (const Expect& e : work_page) {
        // Page 4 stands for the pages with panels. The table also samples cells just past an edge:
        // the help bar's 0x60 reaches column 70, and column 71 must read 0.
        EXPECT_EQ(page(4).ch(cell_offset(e.row, e.column)), e.ch) << e.row << "," << e.column;
        EXPECT_EQ(page(4).attr(cell_offset(e.row, e.column)), e.attr) << e.row << "," << e.column;
    }
    // Page 0 has no panels.
    EXPECT_EQ(page(0).attr(cell_offset(0, 3)), 0);
    EXPECT_EQ(page(0).attr(cell_offset(24, 3)), 0);
}

TEST_F(TextPagesTest, FramesStopAtTheHighestConfiguredPage) {
    ConfigBlock(program.ds).set_last_page(3);
    draw_page_frames(program);
    EXPECT_EQ(text_at(3, 12, 0, 3), "DEL");
    EXPECT_EQ(page(4).ch(cell_offset(12, 0)), 0);
    EXPECT_EQ(page(7).attr(cell_offset(24, 3)), 0);
}

}  // namespace
}  // namespace zun::test
