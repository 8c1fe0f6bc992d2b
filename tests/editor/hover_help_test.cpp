// Hover help on the work pages and page 0, the help line itself and the banner.
#include "editor/hover_help.h"

#include <string>

#include "editor/editor_routines.h"
#include "editor/help_line.h"
#include "editor/status_line.h"
#include "modules/help_segment.h"
#include "screen/module_box_drawing.h"
#include "screen/pointer.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = 0x2B;
constexpr uint8_t kGatel = 0x3B;

class HoverHelpTest : public EditorTest {
protected:
    HoverHelpTest() {
        remember_help_index(program, library.help);
        pointer_init(program);
        pointer_show(program);
    }
    // The pointer to a cell, then the pass's hover help.
    void hover(int column, int row) {
        mouse_at(uint8_t(column), uint8_t(row));
        hover_help(program);
    }
    std::string help_bar() { return text_at(s.current_page, 24, 4, kHelpLineCells); }
    std::string status_line() { return text_at(0, 23, 5, kHelpLineCells); }
    static std::string padded(std::string text) {
        text.resize(kHelpLineCells, '\0');
        return text;
    }
    std::string text(HelpText id) { return padded(std::string(help_text(id))); }
    std::string type_line(uint8_t code, int line) {
        const uint16_t record = TypeDescriptor(program.ds, type_table_entry(program.ds, code)).help_record();
        return padded(help_line(pc::Segment(program.machine.memory(), kHelpSegment), record, line));
    }
    void show_work_page_with_boxes() {
        select_page(program, 1);
        draw_module_box(program, page(1), cell_offset(5, 20), template_of(kPlus));
        draw_module_box(program, page(1), cell_offset(5, 40), template_of(kGatel));
    }
};

TEST_F(HoverHelpTest, WorkPagePanelsAndLeftColumnHaveTheirFixedTexts) {
    show_work_page_with_boxes();
    struct Case {
        int column, row;
        HelpText want;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, HelpText::page_buttons},       {2, 8, HelpText::measure_counter},
        {1, 9, HelpText::seconds_timer},      {0, 11, HelpText::note_readout},
        {1, 13, HelpText::esc_button},        {2, 16, HelpText::sab_buttons},
        {0, 17, HelpText::mute_switches},     {2, 24, HelpText::mute_switches},
        {13, 0, HelpText::bar_undo},          {18, 0, HelpText::blank_line},
        {21, 0, HelpText::bar_index},         {22, 0, HelpText::click_decrement},
        {27, 0, HelpText::bar_previous},      {37, 0, HelpText::bar_bookmarks},
        {3, 0, HelpText::rhythm_grid},        {11, 7, HelpText::rhythm_grid},
        {3, 8, HelpText::click_increment},    {5, 8, HelpText::rhythm_index_address},
        {8, 8, HelpText::click_increment},    {10, 8, HelpText::rhythm_page_address},
        {3, 9, HelpText::rhythm_clock_enable}, {8, 9, HelpText::rhythm_clock_upper},
        {9, 9, HelpText::rhythm_clock_reset}, {11, 9, HelpText::rhythm_clock_offset},
        {12, 0, HelpText::blank_line},  // between the panel and the bar: an empty cell
        {3, 10, HelpText::blank_line},  // below the panel
        {30, 24, HelpText::blank_line},  // the help bar itself (attribute 60h)
    };
    // clang-format on
    for (const Case& c : cases) {
        hover(c.column, c.row);
        EXPECT_EQ(help_bar(), text(c.want)) << c.column << "," << c.row;
    }
}

TEST_F(HoverHelpTest, ModuleCellsShowTheLineOfTheirBoxRow) {
    show_work_page_with_boxes();
    const std::string label = text(HelpText::label_line);
    struct Case {
        int column, row;
        std::string want;
    };
    // clang-format off
    const Case cases[] = {
        {20, 5, type_line(kPlus, 0)},   // glyph: the title line
        {21, 5, type_line(kPlus, 0)},   // instance character
        {20, 6, type_line(kPlus, 1)},   // order digits
        {21, 6, type_line(kPlus, 1)},
        {20, 7, type_line(kPlus, 2)},   // output
        {21, 8, type_line(kPlus, 3)},   // first input
        {19, 6, label},                 // hundreds digit of the order number
        {19, 8, label},                 // an input's label
        {41, 7, type_line(kGatel, 2)},  // gatel's value input
        {41, 9, label},                 // a lamp of its readout rows, which have no line
        {50, 12, text(HelpText::blank_line)},
    };
    // clang-format on
    for (const Case& c : cases) {
        hover(c.column, c.row);
        EXPECT_EQ(help_bar(), c.want) << c.column << "," << c.row;
    }
}

TEST_F(HoverHelpTest, ARowPastTheRecordsLinesOrWithoutAGlyphAboveIsALabel) {
    show_work_page_with_boxes();
    // A readout written as order-style digits (08h) in gatel's last row, which has no line.
    page(1).set_attr(cell_offset(14, 40), 0x08);
    // A module attribute with no module above it.
    page(1).set_cell(cell_offset(3, 60), '4', 0x01);
    for (const auto& [column, row] : {std::pair{40, 14}, std::pair{60, 3}}) {
        hover(column, row);
        EXPECT_EQ(help_bar(), text(HelpText::label_line)) << column << "," << row;
    }
}

TEST_F(HoverHelpTest, MagentaCellsWalkFromTheirGlyphOrTheirOwnColumn) {
    select_page(program, 1);
    draw_module_box(program, page(1), cell_offset(5, 20), template_of(kPlus));
    // A magenta cell in the frame place left of the glyph belongs to row 0.
    page(1).set_attr(cell_offset(5, 19), 0x05);
    // One in a row of the box.
    page(1).set_attr(cell_offset(9, 21), 0x05);
    hover(19, 5);
    EXPECT_EQ(help_bar(), type_line(kPlus, 0));
    hover(21, 9);
    EXPECT_EQ(help_bar(), type_line(kPlus, 4));
    // The last cell of the page walks from its left neighbour's column.
    draw_module_box(program, page(1), cell_offset(20, 78), template_of(kPlus));
    page(1).set_cell(cell_offset(24, 79), '1', 0x05);
    hover(79, 24);
    EXPECT_EQ(help_bar(), type_line(kPlus, 4));
}

TEST_F(HoverHelpTest, PageZeroItems) {
    s.current_page = 0;
    // A palette entry: glyph, count character, title.
    page(0).set_cell(cell_offset(4, 20), kPlus, 0x07);
    page(0).set_cell(cell_offset(4, 21), '3', 0x07);
    page(0).set_cell(cell_offset(4, 22), 'p', 0x06);
    struct Case {
        int column, row;
        std::string want;
    };
    const Case cases[] = {
        {20, 4, type_line(kPlus, 0)},
        {21, 4, type_line(kPlus, 0)},
        {22, 4, text(HelpText::blank_line)},
        {3, 10, text(HelpText::decimal_readout)},  // four columns of left column here
        {1, 0, text(HelpText::page_buttons)},
        {4, 16, text(HelpText::command_quit)},
        {12, 17, text(HelpText::command_exit)},
        {13, 16, text(HelpText::command_copy)},
        {22, 16, text(HelpText::command_help)},
        {25, 17, text(HelpText::command_zap)},
        {32, 16, text(HelpText::command_save)},
        {42, 16, text(HelpText::name_field)},
        {79, 17, text(HelpText::path_field)},
        {30, 18, text(HelpText::file_list)},
        {60, 21, text(HelpText::file_list)},
        {72, 23, text(HelpText::banner)},
        {73, 23, text(HelpText::time_of_day)},
        {10, 24, text(HelpText::banner)},
    };
    for (const Case& c : cases) {
        hover(c.column, c.row);
        EXPECT_EQ(status_line(), c.want) << c.column << "," << c.row;
    }
}

TEST_F(HoverHelpTest, TheLineIsChosenOnlyWhenThePointerReachesAnotherCell) {
    show_work_page_with_boxes();
    hover(20, 7);
    const std::string output_line = help_bar();
    page(1).set_ch(kHelpBarCell, 'x');
    hover(20, 7);        // the same cell again
    mouse_at(20, 7, 1);  // a button without motion
    hover_help(program);
    EXPECT_EQ(page(1).ch(kHelpBarCell), 'x');

    // While a module is carried nothing is chosen; the first pass after it shows the cell.
    ps.carrying = 1;
    ps.cursor_cell = cell_offset(8, 21);
    hover_help(program);
    EXPECT_EQ(page(1).ch(kHelpBarCell), 'x');
    ps.carrying = 0;
    ps.saved_cursor_cell = uint16_t(page(1).attr(cell_offset(8, 21)) << 8);
    hover_help(program);
    EXPECT_EQ(help_bar(), type_line(kPlus, 3));
    EXPECT_NE(help_bar(), output_line);
}

TEST_F(HoverHelpTest, AtMost67CharactersAreWrittenAndTheRestFilledWithZeros) {
    const TextPage p0 = page(0);
    for (int column = 0; column < 80; ++column) p0.set_cell(cell_offset(23, column), '#', 0x05);
    show_help_text(p0, kStatusLineCell, std::string(80, 'w'));
    EXPECT_EQ(text_at(0, 23, 5, 67), std::string(67, 'w'));
    EXPECT_EQ(p0.ch(cell_offset(23, 72)), '#');
    EXPECT_EQ(p0.ch(cell_offset(23, 4)), '#');

    show_help_text(p0, kStatusLineCell, "short");
    EXPECT_EQ(status_line(), padded("short"));
    EXPECT_EQ(p0.ch(cell_offset(23, 72)), '#');
    for (int column = 5; column < 72; ++column) EXPECT_EQ(p0.attr(cell_offset(23, column)), 0x05);
}

TEST_F(HoverHelpTest, SelectingPageZeroShowsTheBannerOverAMessage) {
    select_page(program, 1);
    show_help_text(page(0), kStatusLineCell, "File write error");
    hover(40, 12);  // hover help writes the work page's bar, not the status line
    EXPECT_EQ(status_line(), padded("File write error"));
    select_page(program, 0);
    EXPECT_EQ(status_line(), text(HelpText::banner));
}

TEST(HoverTextTables, EveryZoneCellHasATextAndNothingOutside) {
    for (uint8_t column = 13; column <= 37; ++column) EXPECT_TRUE(ap_bar_text(column)) << int(column);
    EXPECT_FALSE(ap_bar_text(12));
    EXPECT_FALSE(ap_bar_text(38));
    for (uint8_t row = 0; row <= 9; ++row)
        for (uint8_t column = 3; column <= 11; ++column) EXPECT_TRUE(rhythm_panel_text(column, row));
    EXPECT_FALSE(rhythm_panel_text(12, 5));
    EXPECT_FALSE(rhythm_panel_text(5, 10));
    for (uint8_t column = 4; column < 80; ++column) EXPECT_TRUE(command_row_text(column)) << int(column);
}

}  // namespace
}  // namespace zun::test
