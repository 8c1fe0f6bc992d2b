/*
 * Connects a module's output to another module's input in two clicks. wiring_start lights the
 * source field, keeps its record, cell and label, and arms the pending command; wiring_target then
 * acts on the kind of cell clicked next. An input is connected, a selected output lights the
 * inputs wired to the source, and other cells leave the command armed. end_wiring takes the
 * highlights off again, both as cancel routine and as a step of connect_input.
 */
#include "editor/wiring.h"

#include "editor/editor_state.h"
#include "editor/row_words.h"
#include "modules/magenta_edit_state.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

// A field is two neighbouring cells, and both have to change together.
void set_field_highlight(const TextPage& page, uint16_t cell, bool on) {
    page.set_highlight(cell, on);
    page.set_highlight(uint16_t(cell + 2), on);
}

// Every pair of cells on the eight pages that shows the wire label with `from` as its first
// attribute gets `to` in both cells' highlight bit.
void mark_links(Program& p, uint8_t from, bool on) {
    const auto& label = p.part<EditorState>().wire_label;
    for (uint8_t n = 0; n < pc::kTextPages; ++n) {
        const TextPage page = page_view(p, n);
        for (uint16_t cell = 0; cell + 2 < pc::kTextCellBytes; cell = uint16_t(cell + 2)) {
            if (cell % pc::kTextRowBytes == pc::kTextRowBytes - 2) continue;  // a pair never spans two rows
            if (page.attr(cell) != from || page.ch(cell) != label[0] ||
                page.ch(uint16_t(cell + 2)) != label[1])
                continue;
            set_field_highlight(page, cell, on);
        }
    }
}

void show_links(Program& p) {
    p.part<EditorState>().links_shown = 1;
    mark_links(p, kAttrWired, true);
    p.part<PointerState>().reread_cell = 1;
    p.state.button_state = kButtonNewPress;  // a press made meanwhile is dropped
    pointer_show(p);
}

}  // namespace

void wiring_start(Program& p, uint16_t record) {
    pointer_hide(p);
    MagentaEditState& m = p.part<MagentaEditState>();
    m.action_record = record;
    m.action_cell = p.part<PointerState>().clicked_cell;
    const TextPage page = current_page_view(p);
    set_field_highlight(page, m.action_cell, true);
    // The label is the glyph and instance character from the module's header, the same two
    // characters that connect_input writes into a wired input, which is why mark_links can find
    // links by text.
    p.part<EditorState>().wire_label = {page.ch(p.part<PointerState>().header_cell),
                                        page.ch(uint16_t(p.part<PointerState>().header_cell + 2))};
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    arm_pending_command(p, kUiWiringArmed, CancelRoutine::end_wiring);
}

void wiring_target(Program& p, std::optional<uint16_t> record) {
    // Each path below ends in pointer_show, directly or through the function it calls, so this
    // hide is always matched.
    pointer_hide(p);
    const uint8_t kind = p.part<PointerState>().cell_kind;
    if ((kind == kAttrConstant || kind == kAttrWired) && record) return connect_input(p, *record);
    if (kind == kAttrSelectedOutput) return show_links(p);
    pointer_show(p);
}

void end_wiring(Program& p) {
    const ModuleRecord source(p.ds, p.part<MagentaEditState>().action_record);
    // A source deleted since the first click has no page left to restore. Otherwise its own page
    // is used, which need not be the one shown now.
    if (source.page_segment() != kDeletedPageSegment)
        set_field_highlight(record_page(p, source), p.part<MagentaEditState>().action_cell, false);
    if (p.part<EditorState>().links_shown) {
        p.part<EditorState>().links_shown = 0;
        // Lit pairs no longer have the attribute kAttrWired, so they are searched for by the one
        // they have while highlighted.
        mark_links(p, kAttrShownLinks, false);
        p.state.button_state = kButtonNewPress;
    }
    p.part<PointerState>().reread_cell = 1;
}

void connect_input(Program& p, uint16_t record) {
    p.state.ui_state = kUiIdle;
    p.state.changed |= 1;
    // Has to come before input_word_of: that count stops at the first cell that is neither
    // kAttrConstant nor kAttrWired, so inputs still lit as links would cut it short. The source
    // record stays in MagentaEditState and is read again below.
    end_wiring(p);
    const ModuleRecord source(p.ds, p.part<MagentaEditState>().action_record);
    const TextPage source_page = record_page(p, source);
    const uint8_t glyph = source_page.ch(source.glyph_offset());
    const uint8_t instance = source_page.ch(uint16_t(source.glyph_offset() + 2));
    const TextPage page = current_page_view(p);
    const uint16_t cell = p.part<PointerState>().clicked_cell;
    page.set_cell(cell, glyph, kAttrWired);
    page.set_cell(uint16_t(cell + 2), instance, kAttrWired);
    const ModuleRecord target(p.ds, record);
    // The clicked cell has just been made kAttrWired, so it counts itself: with two input cells
    // directly above it, k is 3 and word 3 is set. A k beyond the record's word count leaves the
    // record unchanged.
    const uint16_t k = input_word_of(page, cell);
    if (k >= 1 && k <= target.word_count()) target.set_word(k, source.output_address());
    // Replaces end_wiring as the cancel routine, its work being done already.
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

}  // namespace zun
