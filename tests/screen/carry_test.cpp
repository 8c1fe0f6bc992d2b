/*
 * Checks that a box image carried with the mouse pointer stays on the page, follows the pointer
 * and puts back the cells it covered. The fixture fills page 1 with a pattern and records it
 * before the pointer is drawn, so a test hides the pointer before it compares a whole page with
 * that record. A carry begins by setting the template offset and calling start_carrying; mouse
 * moves then shift the image until stop_carrying. The last test works on a box drawn into the page
 * itself, without a carry.
 */
#include "screen/carry.h"

#include <vector>

#include "screen/module_box_drawing.h"
#include "screen/pointer.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kNoteo2 = 0x93;  // 25 rows

class CarryTest : public EditorTest {
protected:
    CarryTest() {
        pointer_init(program);
        show_page(program, 1);
        // A patterned page, so that every restored cell can be told apart.
        for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2))
            page(1).set_cell(cell, uint8_t(cell / 2), uint8_t(0x40 + cell % 7));
        // Taken before pointer_show, so the record holds the bare pattern with no pointer cell in
        // it.
        before = snapshot(1);
        s.button_state = 0;
        pointer_show(program);
        mouse_at(30, 10);
    }
    // Packs each cell as attribute in the high byte and character in the low one. Cell offsets
    // count bytes, so the word for an offset is at half of it: row 12, column 50 is offset 2020
    // and index 1010.
    std::vector<uint16_t> snapshot(uint8_t n) {
        std::vector<uint16_t> words;
        for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2))
            words.push_back(uint16_t(page(n).ch(cell) | page(n).attr(cell) << 8));
        return words;
    }
    uint16_t inert_template() { return library.template_offset[0]; }
    std::vector<uint16_t> before;
};

TEST_F(CarryTest, RangesKeepTheWholeImageOnThePage) {
    struct Case {
        uint16_t template_offset;
        uint8_t column, row;  // where the host pointer goes
        uint8_t want_column, want_row;
    };
    const Case cases[] = {
        {template_of(kNoteo2), 40, 20, 40, 0},  // 25 rows: row 0 only
        {inert_template(), 40, 24, 40, 23},     // 2 rows: rows 0 to 23
        {inert_template(), 0, 5, 1, 5},         // the frame cell stays on the page
        {inert_template(), 79, 5, 78, 5},       // and so does the instance character
    };
    // Each round ends its carry, so the next template sets its range afresh and the page
    // comparison after the loop covers all the carries together.
    for (const Case& c : cases) {
        ps.carry_template = c.template_offset;
        start_carrying(program);
        mouse_at(c.column, c.row);
        EXPECT_EQ(s.cell_column, c.want_column);
        EXPECT_EQ(s.cell_row, c.want_row);
        stop_carrying(program);
    }
    pointer_hide(program);
    EXPECT_EQ(snapshot(1), before);
    pointer_show(program);
    mouse_at(79, 24);  // full range again
    EXPECT_EQ(s.cell_column, 79);
    EXPECT_EQ(s.cell_row, 24);
}

// The mouse does not move after start_carrying, so the jump from row 24 to row 0 and the drawn
// image come from the start itself. The cell at row 24, column 29 is the left end of the image's
// last row, which shows that all 25 rows were drawn.
TEST_F(CarryTest, StartingRedrawsInsideTheNewRange) {
    mouse_at(30, 24);
    ps.carry_template = template_of(kNoteo2);
    start_carrying(program);
    EXPECT_EQ(s.cell_row, 0);
    EXPECT_EQ(ps.cursor_cell, cell_offset(0, 30));
    EXPECT_EQ(page(1).ch(cell_offset(0, 30)), kNoteo2);
    EXPECT_EQ(page(1).ch(cell_offset(24, 29)), uint8_t(template_word(program, ps.carry_template, 24, 0)));
    EXPECT_EQ(ps.pointer_hook, &carry_hook);
    EXPECT_EQ(ps.carrying, 1);
}

TEST_F(CarryTest, ImageFollowsThePointerAndRestoresWhatItCovered) {
    const uint16_t tmpl = template_of(0x2B);  // plus
    const uint16_t rows = template_row_count(program, tmpl);
    ps.carry_template = tmpl;
    start_carrying(program);
    mouse_at(50, 12);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            // The image begins one column left of the pointer: with the pointer at column 50 it
            // covers 49 to 51, and c == 1 is the glyph.
            const uint16_t cell = uint16_t(cell_offset(12 + row, 49 + c));
            const uint16_t want = template_word(program, tmpl, row, c);
            const uint8_t lit = row == 0 && c == 1 ? 0x18 : 0;  // the glyph cell is lit
            EXPECT_EQ(page(1).ch(cell), uint8_t(want));
            EXPECT_EQ(page(1).attr(cell), uint8_t(want >> 8 | lit));
        }
    // The old place is as it was.
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint16_t cell = uint16_t(cell_offset(10 + row, 29 + c));
            EXPECT_EQ(page(1).ch(cell), uint8_t(before[cell / 2]));
        }

    // Across a page change the image leaves page 1 and appears on page 2.
    pointer_hide(program);
    // The page changes between hide and show, so the covered cells go back to page 1 before those
    // of page 2 are covered.
    show_page(program, 2);
    pointer_show(program);
    EXPECT_EQ(page(2).ch(cell_offset(12, 50)), 0x2B);
    EXPECT_EQ(page(1).ch(cell_offset(12, 50)), uint8_t(before[cell_offset(12, 50) / 2]));
    stop_carrying(program);
    EXPECT_EQ(page(2).ch(cell_offset(12, 50)), 0);
    pointer_hide(program);
    std::vector<uint16_t> blank(pc::kTextCells, 0);
    blank[cell_offset(1, 0) / 2] = blank[cell_offset(1, 1) / 2] = 0x0800;  // the return mark to page 1
    EXPECT_EQ(snapshot(2), blank);
}

TEST_F(CarryTest, ClearingCellsAndMarksOfABox) {
    pointer_hide(program);
    const uint16_t tmpl = template_of(0x2B);
    const uint16_t rows = template_row_count(program, tmpl);
    const uint16_t glyph = cell_offset(4, 60);
    draw_module_box(program, page(1), glyph, tmpl);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            // The glyph is the middle cell of the top row, so the box starts 2 bytes before it,
            // and a row takes 160 bytes. With the glyph at 760, row 1 and c = 2 give 922, which is
            // row 5, column 61.
            const uint16_t cell = uint16_t(glyph - 2 + 160 * row + 2 * c);
            // Bit 7 is set over the whole box; afterwards the attributes must equal the template's
            // again, so clearing the marks may not disturb the other bits.
            page(1).set_attr(cell, uint8_t(page(1).attr(cell) | 0x80));
        }
    clear_carried_marks(program, glyph, rows);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint16_t cell = uint16_t(glyph - 2 + 160 * row + 2 * c);
            EXPECT_EQ(page(1).attr(cell), uint8_t(template_word(program, tmpl, row, c) >> 8));
        }
    clear_module_cells(program, glyph, rows);
    // Runs one column past the box on both sides, where the pattern must survive.
    for (int row = 0; row < rows; ++row)
        for (int c = -1; c < 4; ++c) {
            const uint16_t cell = uint16_t(glyph - 2 + 160 * row + 2 * c);
            const bool inside = c >= 0 && c < 3;
            EXPECT_EQ(page(1).ch(cell), inside ? 0 : uint8_t(before[cell / 2])) << row << "," << c;
        }
    // The cell right below the box, under the glyph, catches a clear that runs one row too far.
    EXPECT_EQ(page(1).ch(uint16_t(glyph + 160 * rows)), uint8_t(before[(glyph + 160 * rows) / 2]));
}

}  // namespace
}  // namespace zun::test
