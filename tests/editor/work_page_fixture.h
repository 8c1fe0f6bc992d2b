#pragma once
// The started program with the mouse: clicks and motion go through the mouse driver and a
// main-loop pass each, as a musician's would. The fake clock never moves, so no calculation
// cycle runs unless a test asks for one.

#include <string>

#include "editor/cell_attributes.h"
#include "editor/module_box_cells.h"
#include "editor_fixture.h"
#include "engine/main_loop.h"
#include "engine/start_up.h"
#include "shared/workspace_globals.h"

namespace zun::test {

class WorkPageTest : public EditorTest {
protected:
    WorkPageTest() { start_up(program, ""); }

    void pass() {
        program.machine.poll();
        main_loop_pass(program);
    }
    // Moves the pointer there, presses and releases the left button, a pass after each.
    void click(int column, int row, uint8_t button = 1) {
        move_to(column, row);
        mouse_at(uint8_t(column), uint8_t(row), button);
        pass();
        mouse_at(uint8_t(column), uint8_t(row), 0);
        pass();
    }
    void move_to(int column, int row) {
        host_column_ = column;
        host_row_ = row;
        mouse_at(uint8_t(column), uint8_t(row), 0);
        pass();
    }
    // A click where the host pointer already is: no motion before it.
    void click_in_place() {
        mouse_at(uint8_t(host_column_), uint8_t(host_row_), 1);
        pass();
        mouse_at(uint8_t(host_column_), uint8_t(host_row_), 0);
        pass();
    }
    void show_page(int n) { click(1, n); }

    TypeDescriptor type(uint8_t code) { return {program.ds, type_table_entry(program.ds, code)}; }
    // The palette entry of a type on page 0: its glyph's column and row.
    std::pair<int, int> palette_entry(uint8_t code) {
        const uint16_t cell = palette_glyph_cell(program, type(code));
        return {cell % 160 / 2, cell / 160};
    }
    uint8_t palette_char(uint8_t code) { return palette_count(program, type(code)); }
    // Takes a type from the palette and drops it with its glyph at (column, row) of `page`.
    void take(uint8_t code) {
        if (s.current_page != 0) show_page(0);
        const auto [c, r] = palette_entry(code);
        click(c, r);
    }
    void place(uint8_t code, int page, int column, int row) {
        take(code);
        show_page(page);
        click(column, row);
    }
    // The record drawn with its glyph at (column, row) of `page`.
    ModuleRecord record_at(int page, int column, int row) {
        const CalcList list(program.ds);
        for (uint16_t i = 0; list.slot(i) != kEndSlotAddress; ++i) {
            const ModuleRecord rec(program.ds, list.record(i));
            if (rec.page_segment() == page_segment(uint8_t(page)) && rec.glyph_offset() == cell_offset(row, column))
                return rec;
        }
        ADD_FAILURE() << "no module at page " << page << " column " << column << " row " << row;
        return {program.ds, 0};
    }
    uint8_t ch(int n, int column, int row) { return page(uint8_t(n)).ch(cell_offset(row, column)); }
    uint8_t attr(int n, int column, int row) { return page(uint8_t(n)).attr(cell_offset(row, column)); }
    // The list of records in calculation order, up to the end entry.
    std::vector<uint16_t> calc_order() {
        std::vector<uint16_t> out;
        const CalcList list(program.ds);
        for (uint16_t i = 0; list.slot(i) != kEndSlotAddress; ++i) out.push_back(list.record(i));
        return out;
    }

    WorkspaceGlobals g{program.ds};

private:
    int host_column_ = 0;
    int host_row_ = 0;
};

}  // namespace zun::test
