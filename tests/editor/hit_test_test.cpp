#include "editor/hit_test.h"

#include "screen/module_box_drawing.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = 0x2B;

class HitTest : public EditorTest {
protected:
    HitTest() {
        select_page(program, 1);
        plus = template_of(kPlus);
        draw_module_box(program, page(1), cell_offset(5, 20), plus);
    }
    void click(int row, int column) {
        ps.cursor_cell = cell_offset(row, column);
        classify_cell(program);
    }
    uint16_t plus = 0;
};

TEST_F(HitTest, ModuleCellsLandOnTheLeftCellOfTheirFieldAndTheGlyph) {
    ASSERT_EQ(page(1).attr(cell_offset(7, 20)), 0x03);  // row 2: the output
    ASSERT_EQ(page(1).attr(cell_offset(8, 20)), 0x01);  // row 3: an input
    struct Case {
        int row, column;
        uint8_t kind;
        int clicked_row, clicked_column;
    };
    const Case cases[] = {
        {5, 20, 0x07, 5, 20},  // glyph
        {5, 21, 0x07, 5, 20},  // instance character
        {6, 21, 0x08, 6, 20},  // order units digit
        {7, 20, 0x03, 7, 20},  // output, left digit
        {7, 21, 0x03, 7, 20},  // output, right digit
        {8, 21, 0x01, 8, 20},  // input, right digit
    };
    for (const Case& c : cases) {
        click(c.row, c.column);
        EXPECT_EQ(ps.cell_kind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(ps.clicked_cell, cell_offset(c.clicked_row, c.clicked_column)) << c.row << "," << c.column;
        EXPECT_EQ(ps.header_cell, cell_offset(5, 20));
        EXPECT_EQ(ps.clicked_type, type_table_entry(program.ds, kPlus));
    }
}

TEST_F(HitTest, LabelsAndCellsWithoutAGlyphAboveAreNoModuleClick) {
    click(7, 21);
    const uint16_t clicked = ps.clicked_cell;
    struct Case {
        int row, column;
        uint8_t kind;
    };
    // clang-format off
    const Case cases[] = {
        {6, 19, 0x86},  // hundreds digit of the order number: a label cell
        {5, 19, 0x86},  // frame
        {12, 50, 0x80}, // empty cell
    };
    // clang-format on
    for (const Case& c : cases) {
        click(c.row, c.column);
        EXPECT_EQ(ps.cell_kind, c.kind);
        EXPECT_EQ(ps.clicked_cell, clicked);  // the last module click's results stay
        EXPECT_EQ(ps.header_cell, cell_offset(5, 20));
    }
    // A module attribute with no glyph above it.
    page(1).set_cell(cell_offset(3, 60), '4', 0x01);
    click(3, 60);
    EXPECT_EQ(ps.cell_kind, 0x81);
    EXPECT_EQ(ps.clicked_cell, clicked);
    // Highlighted kinds other than the selected output are not module cells.
    page(1).set_attr(cell_offset(8, 20), 0x09);
    click(8, 20);
    EXPECT_EQ(ps.cell_kind, 0x89);
}

TEST_F(HitTest, MagentaCellsBelongToTheirGlyph) {
    // A magenta cell in the frame place, left of a glyph, and a magenta pair further down.
    page(1).set_cell(cell_offset(14, 39), 0xB0, 0x05);
    page(1).set_cell(cell_offset(14, 40), kPlus, 0x07);
    page(1).set_cell(cell_offset(14, 41), '3', 0x07);
    page(1).set_cell(cell_offset(16, 40), 0x1E, 0x05);
    page(1).set_cell(cell_offset(16, 41), 0x1F, 0x05);
    click(14, 39);
    EXPECT_EQ(ps.cell_kind, 0x05);
    EXPECT_EQ(ps.clicked_cell, cell_offset(14, 39));
    EXPECT_EQ(ps.header_cell, cell_offset(14, 40));
    click(16, 41);
    EXPECT_EQ(ps.clicked_cell, cell_offset(16, 40));
    EXPECT_EQ(ps.header_cell, cell_offset(14, 40));
    // The last cell of the page looks no further right.
    page(1).set_cell(cell_offset(24, 79), 0xB0, 0x05);
    page(1).set_attr(cell_offset(24, 78), 0x06);
    click(24, 79);
    EXPECT_EQ(ps.cell_kind, 0x85);
}

TEST_F(HitTest, FindsTheRecordDrawnAtTheGlyphOnTheCurrentPage) {
    const uint16_t type = type_table_entry(program.ds, kPlus);
    const uint16_t glyph = cell_offset(5, 20);
    const PlaceResult on_2 = place_module(program.ds, type, page_segment(2), glyph);
    const PlaceResult on_1 = place_module(program.ds, type, page_segment(1), glyph);
    const PlaceResult elsewhere = place_module(program.ds, type, page_segment(1), cell_offset(9, 40));
    ASSERT_TRUE(on_1.record && on_2.record && elsewhere.record);
    click(7, 21);
    EXPECT_EQ(find_instance_at_cursor(program), on_1.record);
    EXPECT_EQ(WorkspaceGlobals(program.ds).u16(globals::current_record), *on_1.record);
    select_page(program, 2);
    EXPECT_EQ(find_instance_at_cursor(program), on_2.record);
    delete_module(program.ds, *on_2.record);
    EXPECT_EQ(find_instance_at_cursor(program), std::nullopt);
    EXPECT_EQ(WorkspaceGlobals(program.ds).u16(globals::current_record), *on_2.record);
}

}  // namespace
}  // namespace zun::test
