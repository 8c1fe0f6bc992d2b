#pragma once
// The musician's hand on a started program: clicks and motion go through the mouse driver
// and a main-loop pass each. Modules are taken from page 0's palette by their glyph and
// dropped on a work page; nothing here touches a record or a page directly.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "main/main_loop.h"
#include "pc/mouse_driver.h"
#include "screen/module_box_cells.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_records.h"

namespace zun::test {

class WorkPageMouse {
public:
    WorkPageMouse(Program& program, pc::MouseDriver& mouse) : program_(program), mouse_(mouse) {}

    void pass() {
        program_.machine.poll();
        main_loop_pass(program_);
    }
    // Moves the pointer there, presses and releases the button, a pass after each.
    void click(int column, int row, uint8_t button = 1) {
        move_to(column, row);
        host_at(column, row, button);
        pass();
        host_at(column, row, 0);
        pass();
    }
    void move_to(int column, int row) {
        host_column_ = column;
        host_row_ = row;
        host_at(column, row, 0);
        pass();
    }
    // A click where the host pointer already is: no motion before it.
    void click_in_place() {
        host_at(host_column_, host_row_, 1);
        pass();
        host_at(host_column_, host_row_, 0);
        pass();
    }
    void show_page(int n) { click(1, n); }

    TypeDescriptor type(uint8_t code) { return {program_.ds, type_table_entry(program_.ds, code)}; }
    // The palette entry of a type on page 0: its glyph's column and row.
    std::pair<int, int> palette_entry(uint8_t code) {
        const uint16_t cell = palette_glyph_cell(program_, type(code));
        return {cell % 160 / 2, cell / 160};
    }
    // Takes a type from the palette and drops it with its glyph at (column, row) of `page`.
    void take(uint8_t code) {
        if (program_.state.current_page != 0) show_page(0);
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
        const CalcList list(program_.ds);
        for (uint16_t i = 0; list.slot(i) != kEndSlotAddress; ++i) {
            const ModuleRecord rec(program_.ds, list.record(i));
            if (rec.page_segment() == page_segment(uint8_t(page)) &&
                rec.glyph_offset() == cell_offset(row, column))
                return rec;
        }
        ADD_FAILURE() << "no module at page " << page << " column " << column << " row " << row;
        return {program_.ds, 0};
    }
    // The list of records in calculation order, up to the end entry.
    std::vector<uint16_t> calc_order() {
        std::vector<uint16_t> out;
        const CalcList list(program_.ds);
        for (uint16_t i = 0; list.slot(i) != kEndSlotAddress; ++i) out.push_back(list.record(i));
        return out;
    }

private:
    // The host moves the mouse to a cell with these buttons down.
    void host_at(int column, int row, uint8_t buttons) {
        mouse_.host_mouse(uint8_t(column), uint8_t(row), buttons);
        program_.machine.poll();
    }

    Program& program_;
    pc::MouseDriver& mouse_;
    int host_column_ = 0;
    int host_row_ = 0;
};

}  // namespace zun::test
