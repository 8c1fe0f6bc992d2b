#include "editor/hover_help.h"

#include "editor/help_line.h"
#include "editor/help_state.h"
#include "screen/cell_attributes.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/module_record.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kLastCell = pc::kTextCellBytes - 2;

bool glyph_attr_at(const TextPage& page, int cell) {
    return cell >= 0 && cell <= kLastCell && page.attr(uint16_t(cell)) == kAttrGlyph;
}

// Line `line` of the HelpRecord of the type whose glyph is at `glyph`. A glyph that names no
// type with a record, or a row past the record's lines, is shown as a label.
void show_type_line(Program& p, const TextPage& page, uint16_t glyph, int line) {
    const uint16_t record = TypeDescriptor(p.ds, type_table_entry(p.ds, page.ch(glyph))).help_record();
    const auto lines = p.part<HelpState>().record_lines.find(record);
    if (lines == p.part<HelpState>().record_lines.end() || line >= lines->second)
        return show_help_text(p, HelpText::label_line);
    show_help_line(p, record, line);
}

// A 07h cell found on a work page is the glyph when its right neighbour is 07h too, else
// the instance character right of the glyph.
uint16_t glyph_of(const TextPage& page, uint16_t cell) {
    return glyph_attr_at(page, cell + 2) || cell < 2 ? cell : uint16_t(cell - 2);
}

// The row of a module cell in its box: the rows walked up to the glyph.
void show_row_line(Program& p, const TextPage& page, uint16_t cell, uint8_t attr) {
    int start = cell;
    if (attr == kAttrMagenta) {
        if (cell == kLastCell)
            start = cell - 2;
        else if (glyph_attr_at(page, cell + 2))
            start = cell + 2;
    }
    for (int at = start, rows = 0; at >= 0; at -= pc::kTextRowBytes, ++rows)
        if (page.attr(uint16_t(at)) == kAttrGlyph)
            return show_type_line(p, page, glyph_of(page, uint16_t(at)), rows);
    show_help_text(p, HelpText::label_line);
}

// The cell under the soft cursor shows the cursor's colour; its own attribute is saved.
uint8_t real_attr(const Program& p) { return uint8_t(p.part<PointerState>().saved_cursor_cell >> 8); }

void work_area_help(Program& p) {
    const TextPage page = current_page_view(p);
    const uint16_t cell = p.part<PointerState>().cursor_cell;
    const uint8_t attr = real_attr(p);
    if ((attr & 0x0F) == 0) return show_help_text(p, HelpText::blank_line);
    if (attr == kAttrGlyph) return show_type_line(p, page, glyph_of(page, cell), 0);
    if (is_module_attr(attr)) return show_row_line(p, page, cell, attr);
    show_help_text(p, HelpText::label_line);
}

void work_page_help(Program& p) {
    const RuntimeState& s = p.state;
    set_help_target(p, s.current_page, kHelpBarCell);
    if (s.cell_column <= 2) return show_help_text(p, left_column_text(s.cell_row));
    if (s.cell_row == 0)
        if (const auto text = ap_bar_text(s.cell_column)) return show_help_text(p, *text);
    if (const auto text = rhythm_panel_text(s.cell_column, s.cell_row)) return show_help_text(p, *text);
    work_area_help(p);
}

// On the palette the pointer may be on a type's count character, right of its glyph.
void palette_help(Program& p) {
    const TextPage page = page_view(p, 0);
    const uint16_t cell = p.part<PointerState>().cursor_cell;
    if (real_attr(p) != kAttrGlyph) return show_help_text(p, HelpText::blank_line);
    const uint16_t glyph =
        cell >= 2 && page.attr(uint16_t(cell - 2)) == kAttrGlyph ? uint16_t(cell - 2) : cell;
    show_type_line(p, page, glyph, 0);
}

void page0_help(Program& p) {
    const RuntimeState& s = p.state;
    target_status_line(p);
    if (s.cell_column <= 3) return show_help_text(p, left_column_text(s.cell_row));
    if (s.cell_row <= 15) return palette_help(p);
    if (s.cell_row <= 17)
        return show_help_text(p, command_row_text(s.cell_column).value_or(HelpText::blank_line));
    if (s.cell_row <= 21) return show_help_text(p, HelpText::file_list);
    show_help_text(p, s.cell_column >= 73 ? HelpText::time_of_day : HelpText::banner);
}

}  // namespace

void hover_help(Program& p) {
    PointerState& ps = p.part<PointerState>();
    if (ps.carrying || ps.cursor_cell == p.part<HelpState>().last_hover_cell) return;
    p.part<HelpState>().last_hover_cell = ps.cursor_cell;
    if (p.state.current_page == 0)
        page0_help(p);
    else
        work_page_help(p);
}

}  // namespace zun
