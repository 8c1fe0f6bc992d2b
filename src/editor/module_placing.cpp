/*
 * Keeps a module's record, its box on the page and the count character on the palette in step. The
 * record operations change the data, and the functions here add the drawing around them, taking
 * the place from the cursor cell and the shown page. The count character is the next free number,
 * "X" while a deleted instance waits, or "*" when no more can be placed.
 */
#include "editor/module_placing.h"

#include "editor/calc_order.h"
#include "editor/panel_template.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/module_box_drawing.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"

namespace zun {

namespace {

constexpr uint16_t kCarryInstanceCell = kCarryTemplate + 4 + 2 * 2;

// What the palette shows once no deleted instance waits: the lowest free number, or "*".
uint8_t free_count_character(const TypeDescriptor& type) {
    if (type.single_instance()) return '*';
    // A zero entry is a free number: with 0, 1 and 2 taken, the result is "3".
    for (int i = 0; i < TypeDescriptor::kInstances; ++i)
        if (type.instance(i) == 0) return uint8_t(hex_digit(uint8_t(i)));
    return '*';
}

std::optional<int> instance_of(const TypeDescriptor& type, uint16_t record) {
    for (int i = 0; i < TypeDescriptor::kInstances; ++i)
        if (type.instance(i) == record) return i;
    return std::nullopt;
}

}  // namespace

uint8_t next_count_character(uint8_t ch) {
    if (ch == '$' || ch == 'F') return '*';
    // In ASCII "A" does not follow "9", so this step is explicit; "8" gives "9" and "A" gives "B"
    // by adding one.
    if (ch == '9') return 'A';
    return uint8_t(ch + 1);
}

void place_on_page(Program& p, const TypeDescriptor& type) {
    p.state.ui_state = kUiIdle;
    const uint16_t glyph = p.part<PointerState>().cursor_cell;
    // Taken before place_module runs: the count without the new module is its order index, 5 when
    // five are listed.
    const uint16_t index = WorkspaceGlobals(p.ds).calc_count();
    // A refusal leaves the page and the palette as they were, though the carry state has already
    // ended.
    if (!place_module(p.ds, type.address(), p.state.page_segment_now, glyph).record) return;
    const TextPage page = current_page_view(p);
    draw_module_box(p, page, glyph, type.template_offset());
    show_order_number(page, glyph, index);
    // The count advances only after the box is drawn, so the box keeps the number just used.
    const uint8_t next = next_count_character(palette_count(p, type));
    set_palette_count(p, type, next);
    set_template_count(p, type, next);
}

void revive_on_page(Program& p, const TypeDescriptor& type) {
    const uint16_t mask = type.free_instance_mask();
    if (mask == 0) return;
    // The number must be read before revive_module takes the instance out of the mask; a mask of
    // 0110b gives 1.
    const int k = lowest_set_bit(mask);
    revive_module(p.ds, type.address(), p.state.page_segment_now, p.part<PointerState>().cursor_cell);
    // While other deleted instances wait, the palette keeps its "X".
    if (type.free_instance_mask() == 0) set_palette_count(p, type, free_count_character(type));
    // Puts the real number over the "X" that the carried picture showed, before the box is drawn
    // from it.
    p.ds.set_u8(kCarryInstanceCell, type.single_instance() ? uint8_t('$') : uint8_t(hex_digit(uint8_t(k))));
    p.state.ui_state = kUiIdle;
    draw_module_box(p, current_page_view(p), p.part<PointerState>().cursor_cell, kCarryTemplate);
    renumber_calc_list(p);
}

void delete_at_click(Program& p, std::optional<uint16_t> record) {
    // A click that misses a module returns with DEL still armed.
    if (p.state.current_page == 0 || !is_module_attr(p.part<PointerState>().cell_kind) || !record) return;
    unhighlight_button(p, cell_offset(kRowDel, 0));
    pointer_hide(p);
    p.state.changed |= 1;
    const TypeDescriptor type(p.ds, p.part<PointerState>().clicked_type);
    // Without a match in the clicked type's instance table nothing is deleted, but DEL is disarmed
    // all the same.
    if (instance_of(type, *record)) {
        const ModuleRecord rec(p.ds, *record);
        // The place and row count come from the record, so the box is cleared before the record is
        // deleted.
        clear_box(current_page_view(p), rec.glyph_offset(), record_rows(p, rec));
        delete_module(p.ds, *record);
        set_palette_count(p, type, 'X');
        p.part<PointerState>().reread_cell = 1;
    }
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    pointer_show(p);
}

}  // namespace zun
