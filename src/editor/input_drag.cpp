/*
 * Turns a clicked input into a constant and lets pointer motion change it. The start stores the
 * record, cell and word in MagentaEditState; each update finds them there, rewrites the word in
 * the record and redraws it. The cancel routine armed by the start takes off the highlight and the
 * pin. The value itself lives only in the record, so every update begins by reading it back.
 */
#include "editor/input_drag.h"

#include <algorithm>

#include "editor/row_words.h"
#include "modules/magenta_edit_state.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint8_t kReadoutRow = 10;
constexpr uint8_t kNoteRow = 11;

// A byte takes two hex digits and a cell takes two bytes, so the second digit's attribute is at
// cell + 2.
void put_value(const TextPage& page, uint16_t cell, uint8_t v, uint8_t attr) {
    page.put_hex(cell, v);
    page.set_attr(cell, attr);
    page.set_attr(uint16_t(cell + 2), attr);
}

}  // namespace

// The sum is formed as int so that it cannot wrap before the clamp: 250 + 10 gives 255 and 3 - 5
// gives 0.
uint8_t clamp_add(uint8_t value, int16_t motion) { return uint8_t(std::clamp(int(value) + motion, 0, 255)); }

void show_drag_readouts(Program& p, uint16_t page_segment, uint8_t value, uint8_t attr) {
    const TextPage page(p.machine.memory(), page_segment);
    p.part<PointerState>().readout_attr = attr;
    show_decimal(p, value, page, cell_offset(kReadoutRow, 0));
    show_note(p, value, page, cell_offset(kNoteRow, 0));
}

void input_drag_start(Program& p, uint16_t record) {
    p.state.ui_state = kUiInputDrag;
    p.state.changed |= 1;
    pointer_hide(p);
    MagentaEditState& m = p.part<MagentaEditState>();
    m.action_record = record;
    m.action_cell = p.part<PointerState>().clicked_cell;
    const TextPage page = current_page_view(p);
    const ModuleRecord rec(p.ds, record);
    // A row past the record's words (a template the records do not match) drags nothing.
    const uint16_t row_word = input_word_of(page, m.action_cell);
    // Word 0 stands for "no input": the cell then shows 00 and input_drag_update returns without a
    // change.
    const uint16_t k = row_word <= rec.word_count() ? row_word : 0;
    m.value_word = uint16_t(2 * k);
    // Read before set_word below, which replaces whatever the word held, a wire included.
    const uint8_t v = k ? rec.input(k) : 0;
    if (k) rec.set_word(k, constant_cell(v));
    put_value(page, m.action_cell, v, kAttrDraggedConstant);
    pin_pointer(p);
    pointer_slow_down(p);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    arm_pending_command(p, kUiInputDrag, CancelRoutine::end_input_drag);
    p.state.value_drag_active = 1;
}

void input_drag_update(Program& p, int16_t motion) {
    const MagentaEditState& m = p.part<MagentaEditState>();
    const ModuleRecord rec(p.ds, m.action_record);
    const uint16_t k = uint16_t(m.value_word / 2);
    if (k == 0 || k > rec.word_count()) return;
    pointer_hide(p);
    const uint8_t v = clamp_add(rec.input(k), motion);
    rec.set_word(k, constant_cell(v));
    // Drawn on the page the record names, not on whichever page is shown.
    put_value(record_page(p, rec), m.action_cell, v, kAttrDraggedConstant);
    show_drag_readouts(p, rec.page_segment(), v, kAttrDraggedConstant);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void end_input_drag(Program& p) {
    const MagentaEditState& m = p.part<MagentaEditState>();
    const ModuleRecord rec(p.ds, m.action_record);
    const TextPage page = record_page(p, rec);
    page.set_highlight(m.action_cell, false);
    page.set_highlight(uint16_t(m.action_cell + 2), false);
    unpin_pointer(p);
    // The digits were reset on the record's page; the readouts are reset on the shown page, three
    // cells in each row.
    const TextPage shown = current_page_view(p);
    for (uint8_t row : std::initializer_list<uint8_t>{kReadoutRow, kNoteRow})
        for (int c = 0; c < 3; ++c) shown.set_attr(cell_offset(row, c), kAttrConstant);
    p.part<PointerState>().reread_cell = 1;
    p.state.value_drag_active = 0;
}

}  // namespace zun
