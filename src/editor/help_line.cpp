/*
 * Writes help lines at a target kept in HelpState. The target stays until it is set again, so
 * callers choose the page and cell first and may then show several texts there.
 */
#include "editor/help_line.h"

#include "editor/help_state.h"
#include "modules/help_segment.h"
#include "screen/message_line.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

void set_help_target(Program& p, uint8_t page, uint16_t cell) {
    p.part<HelpState>().target_page = page;
    p.part<HelpState>().target_cell = cell;
}

void target_status_line(Program& p) { set_help_target(p, 0, kStatusLineCell); }

void show_help_line(Program& p, uint16_t record, int line) {
    show_record_line(p, record, line, page_view(p, p.part<HelpState>().target_page),
                     p.part<HelpState>().target_cell);
}

void show_help_text(Program& p, HelpText id) { show_help_line(p, help_record_of(p, id), 0); }

uint16_t help_record_of(const Program& p, HelpText id) { return p.part<HelpState>().text_record[size_t(id)]; }

// Keeps every text id inside text_record, which help_record_of indexes without a check.
static_assert(size_t(kHelpTextCount) <= kHelpTextSlots);

}  // namespace zun
