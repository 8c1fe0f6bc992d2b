/*
 * Builds a work space the way a musician does, by pointer clicks in the running editor, so that
 * the saved file holds what the editor itself makes. New boxes go in at a cursor that runs down a
 * column, then across the page, then on to the next page. Wiring and setting find their rows by
 * the colours and words on the page, click them, and then read the module's record to see that the
 * edit took. Whatever does not take throws, so no half-built work space reaches the save.
 */
#include "golden/workspace_builder.h"

#include <stdexcept>

#include "editor/input_drag.h"
#include "editor/magenta_edit.h"
#include "editor/panel_template.h"
#include "editor/row_words.h"
#include "modules/module_types.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/pending_state.h"
#include "screen/text_pages.h"
#include "shared/data_layout.h"
#include "workspace/directory_list.h"
#include "workspace/path_field.h"
#include "workspace/workspace_files.h"

namespace zun::test {

namespace {

// Glyph columns of the boxes, four apart, right of the rhythm panel; rows above the status line.
constexpr int kFirstColumn = 14;
constexpr int kLastColumn = 78;
constexpr int kColumnStep = 4;
constexpr int kFirstRow = 1;
constexpr int kRowsAbove = 24;
constexpr int kLastWorkPage = 7;
// The first box column past 72: 14 plus 15 steps of 4. Each page thus has two columns for tall
// boxes, 74 and 78.
constexpr int kTallBoxColumn = 74;
constexpr uint8_t kRightButton = 2;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("work-space builder: " + what); }

bool is_input_attr(uint8_t a) { return a == kAttrConstant || a == kAttrWired; }

}  // namespace

WorkspaceBuilder::WorkspaceBuilder(GoldenProgram& gp) : gp_(gp), hand_(gp.program, gp.mouse) {}

// Does nothing at the top of a column, so a column still empty is not skipped.
void WorkspaceBuilder::next_column() {
    if (row_ != kFirstRow) advance_column();
}

void WorkspaceBuilder::advance_column() {
    row_ = kFirstRow;
    column_ += kColumnStep;
    // From column 78 the next would be 82, so the cursor returns to column 14 one page on.
    if (column_ > kLastColumn) {
        column_ = kFirstColumn;
        if (++page_ > kLastWorkPage) fail("the work pages are full");
    }
}

ModuleRecord WorkspaceBuilder::add(uint8_t code) {
    const ModuleType* type = module_type(entry_of_code(code));
    if (!type) fail("no module type with code " + std::to_string(code));
    int row = row_;
    if (type->rows >= kRowsAbove) {
        // A box of the whole page height reaches the status line row: only from column 72 on
        // is that row free, and the autoprogrammer bar leaves row 0 free there as well.
        next_column();
        while (column_ < kTallBoxColumn) advance_column();
        // The local row alone becomes 0; the cursor itself never stands above row 1 when a box is
        // due.
        row = 0;
    } else if (row_ + type->rows > kRowsAbove) {
        // A box of 5 rows still fits at row 19, where it fills rows 19 to 23, but at row 20 it
        // opens a new column.
        next_column();
        row = row_;
    }
    if (row == 0) {
        place_tall(code);
    } else {
        hand_.place(code, page_, column_, row);
    }
    const ModuleRecord rec = hand_.record_at(page_, column_, row);
    if (rec.address() == 0) fail(std::string("the editor did not place ") + type->name);
    // The first run stores the type's defaults over its inputs: it must come before a
    // recipe sets or wires them, or it undoes them.
    play_for(1);
    // One row stays free below each box: 3 rows placed at row 1 put the next box at row 5. A tall
    // box always ends its column here.
    row_ = row + type->rows + 1;
    if (row_ >= kRowsAbove) advance_column();
    return rec;
}

void WorkspaceBuilder::place_tall(uint8_t code) {
    // The carried box keeps the pointer in row 0, out of reach of the page buttons: the
    // right button goes back to the work page shown before the palette.
    if (gp_.program.state.current_page != page_) hand_.show_page(page_);
    // The work page must be on show before the box is taken up, since the right button returns to
    // the page that was shown last.
    hand_.take(code);
    hand_.click(column_, 0, kRightButton);
    hand_.click(column_, 0);
}

// A record knows its page only by segment, so the number is found by trying the work pages; page 0
// does not count as one.
uint8_t WorkspaceBuilder::page_of(const ModuleRecord& rec) const {
    for (uint8_t n = 1; n <= kLastWorkPage; ++n)
        if (page_segment(n) == rec.page_segment()) return n;
    fail("a record off the work pages");
}

// Gives the row within the box, or -1 when the module shows no input for that word; constants and
// wired inputs both match.
int WorkspaceBuilder::input_row(const ModuleRecord& rec, int word) {
    return find_row(rec, 1, [&](const TextPage& page, uint16_t cell) {
        return is_input_attr(page.attr(cell)) && input_word_of(page, cell) == word;
    });
}

int WorkspaceBuilder::magenta_row(const ModuleRecord& rec, int word) {
    return find_row(rec, 1, [&](const TextPage& page, uint16_t cell) {
        return page.attr(cell) == kAttrMagenta && magenta_word_of(page, rec.glyph_offset(), cell) == word;
    });
}

// Finds the topmost output row only, so a wire always starts there.
int WorkspaceBuilder::output_row(const ModuleRecord& rec) {
    return find_row(rec, 2,
                    [](const TextPage& page, uint16_t cell) { return page.attr(cell) == kAttrOutput; });
}

int WorkspaceBuilder::find_row(const ModuleRecord& rec, int column, const RowTest& fits) {
    const TextPage page = record_page(gp_.program, rec);
    const int rows = record_rows(gp_.program, rec);
    for (int r = 2; r < rows; ++r)
        if (fits(page, box_cell(rec.glyph_offset(), r, column))) return r;
    return -1;
}

void WorkspaceBuilder::click_box(const ModuleRecord& rec, int row, int column) {
    const uint8_t page = page_of(rec);
    if (gp_.program.state.current_page != page) hand_.show_page(page);
    const uint16_t cell = box_cell(rec.glyph_offset(), row, column);
    // A cell is a byte offset into the page, with 2 bytes a character and 160 a row: 838 is column
    // 19, row 5.
    hand_.click(cell % 160 / 2, cell / 160);
}

void WorkspaceBuilder::wire(const ModuleRecord& source, const ModuleRecord& reader, int word) {
    if (!wire_if_input(source, reader, word)) fail("no input row for word " + std::to_string(word));
}

// Both rows are looked up before the first click, so a missing input returns false with no wire
// half made. A source without an output is an error even then.
bool WorkspaceBuilder::wire_if_input(const ModuleRecord& source, const ModuleRecord& reader, int word) {
    const int out = output_row(source);
    const int in = input_row(reader, word);
    if (out < 0) fail("a source without an output row");
    if (in < 0) return false;
    // The output is clicked first and the input second; the two boxes may be on different pages,
    // as each click turns to its own.
    click_box(source, out, 2);
    click_box(reader, in, 2);
    if (reader.word(uint16_t(word)) != source.output_address()) fail("a wiring the editor did not make");
    return true;
}

// Hands the motion straight to the drag that is under way, without moving the pointer; with no
// drag it does nothing, which is why callers check the state first.
void WorkspaceBuilder::drag_by(int motion) {
    Program& p = gp_.program;
    if (p.state.ui_state == kUiInputDrag) input_drag_update(p, int16_t(motion));
    if (p.state.ui_state == kUiMagentaDrag) magenta_drag_update(p, int16_t(motion));
}

void WorkspaceBuilder::set(const ModuleRecord& reader, int word, uint8_t value) {
    const int row = input_row(reader, word);
    if (row < 0) fail("no input row for word " + std::to_string(word));
    click_box(reader, row, 2);
    if (gp_.program.state.ui_state != kUiInputDrag) fail("an input click that started no drag");
    // The motion is the distance from the present value, negative when going down: from 01h to 3Fh
    // it is 62.
    drag_by(value - reader.input(uint16_t(word)));
    hand_.click_in_place();
    // Read after the closing click, so this checks the value that stays and not one shown during
    // the drag.
    if (reader.word(uint16_t(word)) != constant_cell(value)) fail("a constant the drag did not set");
}

void WorkspaceBuilder::set_magenta(const ModuleRecord& rec, int word, uint8_t value) {
    const int row = magenta_row(rec, word);
    if (row < 0) fail("no magenta row for word " + std::to_string(word));
    click_box(rec, row, 2);
    if (gp_.program.state.ui_state != kUiMagentaDrag) fail("a magenta click that started no drag");
    // Only the low byte is the value here; the high byte is left out of both the distance and the
    // check.
    drag_by(value - (rec.word(uint16_t(word)) & 0xFF));
    hand_.click_in_place();
    if ((rec.word(uint16_t(word)) & 0xFF) != value) fail("a magenta value the drag did not set");
}

// Clicks only a lamp that is in the wrong state, so asking twice for the same state does not
// switch it back. Two cycles pass in either case, one for each look, and they are part of the work
// space's history.
void WorkspaceBuilder::set_lamp(int column, int row, bool on) {
    // Lamps show the state as the last cycle left it.
    const auto lit = [&] {
        play_for(1);
        return bool(current_page_view(gp_.program).attr(cell_offset(row, column)) & kAttrHighlight);
    };
    if (lit() != on) hand_.click(column, row);
    if (lit() != on) fail("a lamp that does not follow its click");
}

void WorkspaceBuilder::set_rhythm(int page, std::initializer_list<std::pair<int, int>> bits) {
    constexpr int kWriteEnable = 7, kClockEnable = 3, kCurrentStepColumn = 4;
    constexpr int kControlRow = 8, kClockRow = 9;
    if (gp_.program.state.current_page != page) hand_.show_page(page);
    // Writing is enabled before the steps are clicked and disabled after them, and the clock is
    // enabled last, with the pattern complete.
    set_lamp(kWriteEnable, kControlRow, true);
    // Step 0 is at column 4, so the pair {1, 3} clicks column 7 in row 1.
    for (const auto& [row, step] : bits) hand_.click(kCurrentStepColumn + step, row);
    set_lamp(kWriteEnable, kControlRow, false);
    set_lamp(kClockEnable, kClockRow, true);
}

// Sixteen lamps, in columns 0 and 2 of eight rows. They are not worked from page 0, so page 1 is
// shown first if need be.
void WorkspaceBuilder::unmute_all() {
    if (gp_.program.state.current_page == 0) hand_.show_page(1);
    for (int row = kFirstMuteRow; row < kFirstMuteRow + 8; ++row)
        for (const int column : {0, 2}) set_lamp(column, row, true);
}

void WorkspaceBuilder::play_for(int cycles) { play(gp_, cycles); }

void WorkspaceBuilder::save(const std::string& file_name) {
    // Must come before the save: the fixture is compared byte for byte, and the path shown on page
    // 0 is that of a temporary directory.
    hide_host_facts(gp_.program);
    if (!save_workspace(gp_.program, file_name)) fail("the save of " + file_name + " failed");
}

std::vector<uint16_t> host_fact_cells(Program& p) {
    const TextPage page0 = page_view(p, 0);
    std::vector<uint16_t> cells;
    for (int i = 0; i < kPathCells; ++i) cells.push_back(cell_offset(kPathRow, kPathColumn + i));
    for (int slot = 0; slot < kListSlots; ++slot) {
        const uint16_t cell = slot_cell(slot);
        // Brackets four cells apart, 8 bytes, mark a slot with a three-digit number between them;
        // other slots are left as they are.
        if (page0.ch(cell) != '[' || page0.ch(uint16_t(cell + 8)) != ']') continue;
        for (int digit = 1; digit <= 3; ++digit) cells.push_back(uint16_t(cell + 2 * digit));
    }
    return cells;
}

// Blanks the characters and keeps the attributes, so the colours of these cells still count in a
// comparison.
void hide_host_facts(Program& p) {
    const TextPage page0 = page_view(p, 0);
    for (const uint16_t cell : host_fact_cells(p)) page0.set_ch(cell, ' ');
}

}  // namespace zun::test
