/*
 * Moves one module to another place in the calculation order, between two clicks. The first click
 * stores the source record, highlights its digits and arms a cancel routine; the second takes the
 * source's entry out of the CalcList, puts it in at the target's place and renumbers everything.
 * Entries are found by each record's calc_index, so the list and those indexes have to agree
 * before a move starts.
 */
#include "editor/calc_order.h"

#include "editor/editor_state.h"
#include "modules/magenta_edit_state.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/handler_slot.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

// The end entry's place, never beyond the last entry whatever a damaged count says.
uint16_t end_entry(const Program& p) {
    const CalcList list(p.ds);
    for (uint16_t i = 0; i < kCalcListEntries; ++i)
        if (list.slot(i) == kEndSlotAddress) return i;
    // With no end entry found, the last place stands for it, and calc_list_open_gap then refuses
    // to grow the list.
    return kCalcListEntries - 1;
}

void copy_entry(const CalcList& list, uint16_t from, uint16_t to) {
    list.set_slot(to, list.slot(from));
    list.set_record(to, list.record(from));
}

// Changes attributes only, so the digits themselves stay. A deleted module has no page to draw on
// and is skipped.
void set_order_digits(Program& p, uint16_t record, uint8_t attr) {
    const ModuleRecord rec(p.ds, record);
    if (rec.page_segment() == kDeletedPageSegment) return;
    const TextPage page = record_page(p, rec);
    for (int c = 1; c <= 2; ++c) page.set_attr(box_cell(rec.glyph_offset(), 1, c), attr);
}

}  // namespace

void read_calc_entry(Program& p, uint16_t i) {
    const CalcList list(p.ds);
    p.part<EditorState>().saved_entry = {list.slot(i), list.record(i)};
}

void write_calc_entry(Program& p, uint16_t i) {
    const CalcList list(p.ds);
    list.set_slot(i, p.part<EditorState>().saved_entry.slot);
    list.set_record(i, p.part<EditorState>().saved_entry.record);
}

bool calc_list_open_gap(Program& p, uint16_t i) {
    const uint16_t end = end_entry(p);
    if (end + 1 >= kCalcListEntries || i > end) return false;
    const CalcList list(p.ds);
    // Runs from the top down so that no entry is overwritten before it is copied. Entry i keeps
    // its old content until write_calc_entry fills it.
    for (uint16_t k = uint16_t(end + 1); k > i; --k) copy_entry(list, uint16_t(k - 1), k);
    const WorkspaceGlobals g(p.ds);
    g.set_calc_count(uint16_t(g.calc_count() + 1));
    return true;
}

void calc_list_close_gap(Program& p, uint16_t i) {
    const uint16_t end = end_entry(p);
    // The end entry itself is never removed.
    if (i >= end) return;
    const CalcList list(p.ds);
    // Runs upward, the reverse of opening a gap; the last step brings the end entry down to end -
    // 1.
    for (uint16_t k = i; k < end; ++k) copy_entry(list, uint16_t(k + 1), k);
    const WorkspaceGlobals g(p.ds);
    g.set_calc_count(uint16_t(g.calc_count() - 1));
}

void renumber_calc_list(Program& p) {
    const CalcList list(p.ds);
    for (uint16_t i = 0; i < kCalcListEntries && list.slot(i) != kEndSlotAddress; ++i) {
        const ModuleRecord rec(p.ds, list.record(i));
        // Deleted modules still in the list are numbered too, as they hold a place in it.
        rec.set_calc_index(i);
        if (rec.page_segment() != kDeletedPageSegment)
            show_order_number(record_page(p, rec), rec.glyph_offset(), i);
    }
}

void order_change_start(Program& p, uint16_t record) {
    pointer_hide(p);
    // Stored before arming, since end_order_change finds the module to reset through it.
    p.part<MagentaEditState>().action_record = record;
    set_order_digits(p, record, kAttrArmedOrder);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    arm_pending_command(p, kUiOrderChange, CancelRoutine::end_order_change);
}

void end_order_change(Program& p) {
    set_order_digits(p, p.part<MagentaEditState>().action_record, kAttrOrder);
    p.part<PointerState>().reread_cell = 1;
}

void change_calc_order(Program& p, std::optional<uint16_t> target) {
    pointer_hide(p);
    p.state.changed |= 1;
    const uint16_t source = p.part<MagentaEditState>().action_record;
    end_order_change(p);
    const uint16_t s = ModuleRecord(p.ds, source).calc_index();
    // A click on no module makes t equal s, which ends the command without moving anything.
    const uint16_t t = target ? ModuleRecord(p.ds, *target).calc_index() : s;
    // The source leaves its place first, so the list never grows past its end entry.
    if (t != s && s < end_entry(p) && t < end_entry(p)) {
        // Has to come before the gap closes, which overwrites entry s.
        read_calc_entry(p, s);
        calc_list_close_gap(p, s);
        // t is the target's place before the removal. In A B C D, moving B (1) to D (3) gives A C
        // D B, after the target; moving D to B gives A D B C, before it.
        if (calc_list_open_gap(p, t)) write_calc_entry(p, t);
        renumber_calc_list(p);
    }
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace zun
