/*
 * Runs the mouse-driven editing of one byte from start to end. Starting records the field, its
 * page and the byte's address in DragEditorState, which the update and end steps read back. Each
 * update writes the new byte to the data segment and redraws the digits and both readouts. Ending
 * is installed as the cancel routine, so escape_command is the way out.
 */
#include "editor/drag_editor.h"

#include <algorithm>

#include "editor/drag_editor_state.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint8_t kReadoutRowDecimal = 10;
constexpr uint8_t kReadoutRowNote = 11;
constexpr uint8_t kReadoutAttr = 0x01;

// The field, its highlight and the readouts belong to the page the DragEditor started on.
TextPage field_page(Program& p) { return page_view(p, p.part<DragEditorState>().field_page); }

void set_field_highlight(Program& p, bool on) {
    // A cell is two bytes, so the second digit lies at cell + 2. The pointer's saved cell is then
    // out of date, hence the reread.
    const TextPage page = field_page(p);
    const uint16_t cell = p.part<DragEditorState>().field_cell;
    page.set_highlight(cell, on);
    page.set_highlight(uint16_t(cell + 2), on);
    p.part<PointerState>().reread_cell = 1;
}

}  // namespace

void drag_editor_start(Program& p, uint16_t field_cell, uint16_t value_address) {
    if (p.state.ui_state == kUiDragEditor) return escape_command(p);
    if (p.state.ui_state != kUiIdle) escape_command(p);
    DragEditorState& d = p.part<DragEditorState>();
    // The field and page have to be stored before set_field_highlight, which takes them from here.
    d.field_cell = field_cell;
    d.value_address = value_address;
    d.field_page = p.state.current_page;
    p.state.ui_state = kUiDragEditor;
    pointer_hide(p);
    set_field_highlight(p, true);
    p.part<PendingCommand>().cancel_routine = CancelRoutine::drag_editor_end;
    // Pinned to the field, so that the ending click lands on it; no soft cursor meanwhile.
    pin_pointer(p);
    pointer_slow_down(p);
    p.state.drag_editor_active = 1;
    pointer_show(p);
}

void drag_editor_update(Program& p, int16_t motion) {
    const DragEditorState& d = p.part<DragEditorState>();
    pointer_hide(p);
    // Added as int so that the clamp sees the overflow: FEh plus 5 is 103h and stops at FFh
    // instead of wrapping to 03h.
    const int moved = int(p.ds.u8(d.value_address)) + motion;
    const uint8_t value = uint8_t(std::clamp(moved, 0x00, 0xFF));
    p.ds.set_u8(d.value_address, value);
    const TextPage page = field_page(p);
    page.put_hex(d.field_cell, value);
    show_decimal(p, value, page, cell_offset(kReadoutRowDecimal, 0));
    show_note(p, value, page, cell_offset(kReadoutRowNote, 0));
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void drag_editor_end(Program& p) {
    set_field_highlight(p, false);
    unpin_pointer(p);
    const TextPage page = field_page(p);
    // Only the attributes of the three cells in each readout row are set; the characters last
    // shown stay in place.
    for (uint8_t row : std::initializer_list<uint8_t>{kReadoutRowDecimal, kReadoutRowNote})
        for (int c = 0; c < 3; ++c) page.set_attr(cell_offset(row, c), kReadoutAttr);
    p.state.drag_editor_active = 0;
}

}  // namespace zun
