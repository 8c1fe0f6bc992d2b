#include "editor/hit_test.h"

#include "screen/cell_attributes.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/handler_slot.h"
#include "shared/module_record.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

constexpr uint16_t kLastCell = pc::kTextCellBytes - 2;

// The walk upward to the glyph, from `start` included, stopping at row 0.
std::optional<uint16_t> glyph_above(const TextPage& page, uint16_t start) {
    for (int cell = start; cell >= 0; cell -= pc::kTextRowBytes)
        if (page.attr(uint16_t(cell)) == kAttrGlyph) return uint16_t(cell);
    return std::nullopt;
}

}  // namespace

void classify_cell(Program& p) {
    PointerState& ps = p.part<PointerState>();
    const TextPage page = current_page_view(p);
    const uint16_t cell = ps.cursor_cell;
    const uint8_t a = page.attr(cell);
    ps.cell_kind = uint8_t(a | 0x80);
    if (!is_module_attr(a)) return;

    // A click on the right digit of a field, or on an instance character, counts as one on
    // the field's left cell or on the glyph.
    const uint16_t clicked = cell >= 2 && page.attr(uint16_t(cell - 2)) == a ? uint16_t(cell - 2) : cell;
    // A magenta cell in the frame place left of a glyph belongs to that glyph.
    uint16_t start = clicked;
    if (a == kAttrMagenta && clicked < kLastCell && page.attr(uint16_t(clicked + 2)) == kAttrGlyph)
        start = uint16_t(clicked + 2);
    const std::optional<uint16_t> header = glyph_above(page, start);
    if (!header) return;

    ps.cell_kind = a;
    ps.clicked_cell = clicked;
    ps.header_cell = *header;
    ps.clicked_type = type_table_entry(p.ds, page.ch(*header));
}

std::optional<uint16_t> find_instance_at_cursor(Program& p) {
    const CalcList list(p.ds);
    for (uint16_t i = 0; i < kCalcListEntries && list.slot(i) != kEndSlotAddress; ++i) {
        const ModuleRecord rec(p.ds, list.record(i));
        if (rec.page_segment() == p.state.page_segment_now &&
            rec.glyph_offset() == p.part<PointerState>().header_cell) {
            WorkspaceGlobals(p.ds).set_u16(globals::current_record, rec.address());
            return rec.address();
        }
    }
    return std::nullopt;
}

}  // namespace zun
