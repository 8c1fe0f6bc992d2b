/*
 * Lets a module follow the pointer and turns a later click into a placement, a revival or a move.
 * The pick stores its subject in action_record and its kind in ui_state, and drop reads both to
 * choose the operation. A new module is carried with its type's own template; a revived or moved
 * one uses a picture built at kCarryTemplate. A drop on page 0 abandons the carry, and a drop on
 * an occupied place resumes it.
 */
#include "editor/module_carrying.h"

#include "editor/module_placing.h"
#include "modules/magenta_edit_state.h"
#include "screen/carry.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/module_box_drawing.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_records.h"

namespace zun {

namespace {

// Two words come before the cells: the row count and a second word that is set to 0 here.
constexpr uint16_t kCarryCells = kCarryTemplate + 4;
// The third cell of the first row, two bytes per cell.
constexpr uint16_t kCarryInstanceCell = kCarryCells + 2 * 2;

// Touches only the carried bit, so clearing it gives back the cell's former attribute.
void set_box_marks(const TextPage& page, uint16_t glyph_cell, uint16_t rows, bool on) {
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint16_t cell = box_cell(glyph_cell, row, c);
            page.set_attr(cell,
                          uint8_t(on ? page.attr(cell) | kAttrCarried : page.attr(cell) & ~kAttrCarried));
        }
}

void start_carry_in_state(Program& p, uint16_t carried, uint8_t ui_state, CancelRoutine cancel) {
    p.part<PointerState>().carry_template = carried;
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    start_carrying(p);
    arm_pending_command(p, ui_state, cancel);
}

// The CarryTemplate as a copy of the type's template with "X" as its instance character.
void copy_template_to_carry(Program& p, const TypeDescriptor& type) {
    const uint16_t from = type.template_offset();
    const uint16_t rows = template_rows_of(p, from);
    p.ds.set_u16(kCarryTemplate, rows);
    p.ds.set_u16(uint16_t(kCarryTemplate + 2), 0);
    // Three cells per row, one word each: 4 rows copy 12 words, at offsets 0 to 22.
    for (uint16_t i = 0; i < 3 * rows; ++i)
        p.ds.set_u16(uint16_t(kCarryCells + 2 * i), p.ds.u16(uint16_t(from + 4 + 2 * i)));
    // Only the character byte is replaced; the attribute copied from the template stays.
    p.ds.set_u8(kCarryInstanceCell, 'X');
}

void revive_start(Program& p, const TypeDescriptor& type) {
    pointer_hide(p);
    // Here action_record holds a descriptor address, not a record; drop reads it accordingly in
    // the new and revive states.
    p.part<MagentaEditState>().action_record = type.address();
    copy_template_to_carry(p, type);
    start_carry_in_state(p, kCarryTemplate, kUiCarryRevive, CancelRoutine::null_command);
}

void placement_start(Program& p, const TypeDescriptor& type) {
    // A full work space takes no new module: the pick is refused like a "*".
    if (placement_refusal(p.ds, type.address())) return;
    pointer_hide(p);
    p.part<MagentaEditState>().action_record = type.address();
    start_carry_in_state(p, type.template_offset(), kUiCarryNew, CancelRoutine::null_command);
}

// Whether the box at the cursor is free: every cell attribute 0, or for a move a cell of the
// module's own old place.
bool drop_place_free(Program& p) {
    const TextPage page = current_page_view(p);
    const uint16_t rows = template_rows_of(p, p.part<PointerState>().carry_template);
    const bool moving = p.state.ui_state == kUiCarryMove;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint8_t a = page.attr(box_cell(p.part<PointerState>().cursor_cell, row, c));
            // move_start marked the old box, so a module may be dropped partly over its own former
            // place, such as one column to the right.
            if (moving && (a & kAttrCarried)) continue;
            if (a != 0) return false;
        }
    return true;
}

void move_module(Program& p) {
    const ModuleRecord rec(p.ds, p.part<MagentaEditState>().action_record);
    // The old box goes first: where the two places overlap, clearing it later would erase part of
    // the new box. The record still holds the old page and offset here, so it is updated last.
    clear_box(record_page(p, rec), rec.glyph_offset(), record_rows(p, rec));
    p.state.ui_state = kUiIdle;
    // The picture was copied before the marks were set, so the new box carries none.
    draw_module_box(p, current_page_view(p), p.part<PointerState>().cursor_cell, kCarryTemplate);
    rec.set_page_segment(p.state.page_segment_now);
    rec.set_glyph_offset(p.part<PointerState>().cursor_cell);
}

void drop_on_palette(Program& p) {
    // Only a move has marks to take off, and this must happen before the next line replaces the
    // cancel routine.
    if (p.state.ui_state == kUiCarryMove) run_cancel_routine(p, p.part<PendingCommand>().cancel_routine);
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace

void palette_pick(Program& p, uint16_t descriptor) {
    const TypeDescriptor type(p.ds, descriptor);
    // Only a type's own palette entry counts: its count cell is where its template says.
    if (palette_glyph_cell(p, type) != p.part<PointerState>().header_cell) return;
    // The character on the palette decides: "*" stops here, "X" means a deleted instance waits,
    // and anything else goes on to a new placement.
    const uint8_t count = palette_count(p, type);
    if (count == '*') return;
    if (count == 'X') return revive_start(p, type);
    placement_start(p, type);
}

void move_start(Program& p, uint16_t record) {
    pointer_hide(p);
    p.part<MagentaEditState>().action_record = record;
    const ModuleRecord rec(p.ds, record);
    const TextPage page = current_page_view(p);
    const uint16_t rows = record_rows(p, rec);
    p.ds.set_u16(kCarryTemplate, rows);
    p.ds.set_u16(uint16_t(kCarryTemplate + 2), 0);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < 3; ++c) {
            const uint16_t cell = box_cell(rec.glyph_offset(), row, c);
            // Character in the low byte, attribute in the high byte. Row 1, column 2 is cell 5 and
            // goes to kCarryCells + 10.
            p.ds.set_u16(uint16_t(kCarryCells + 2 * (3 * row + c)),
                         uint16_t(page.ch(cell) | page.attr(cell) << 8));
        }
    // Marked only after the copy above, or the carried bit would become part of the picture.
    set_box_marks(page, rec.glyph_offset(), rows, true);
    start_carry_in_state(p, kCarryTemplate, kUiCarryMove, CancelRoutine::cancel_move);
}

void cancel_move(Program& p) {
    const ModuleRecord rec(p.ds, p.part<MagentaEditState>().action_record);
    // A deleted record has no page whose marks could be cleared.
    if (rec.page_segment() == kDeletedPageSegment) return;
    set_box_marks(record_page(p, rec), rec.glyph_offset(), record_rows(p, rec), false);
    p.part<PointerState>().reread_cell = 1;
}

void drop(Program& p) {
    stop_carrying(p);
    pointer_hide(p);
    if (p.state.current_page == 0) return drop_on_palette(p);
    p.state.changed |= 1;
    if (!drop_place_free(p)) {
        // The state, action_record and cancel routine are untouched, so the next click simply
        // tries again.
        start_carrying(p);
        return;
    }
    switch (p.state.ui_state) {
    case kUiCarryNew: place_on_page(p, TypeDescriptor(p.ds, p.part<MagentaEditState>().action_record)); break;
    case kUiCarryMove: move_module(p); break;
    case kUiCarryRevive:
        revive_on_page(p, TypeDescriptor(p.ds, p.part<MagentaEditState>().action_record));
        break;
    default: break;
    }
    // Replaces cancel_move, so a finished move is not treated as a cancelled one afterwards.
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace zun
