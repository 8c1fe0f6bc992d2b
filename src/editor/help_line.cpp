#include "editor/help_line.h"

#include "modules/help_segment.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

template <typename CharAt>
void write_line(const TextPage& page, uint16_t target, CharAt char_at) {
    bool ended = false;
    for (int i = 0; i < kHelpLineCells; ++i) {
        const uint8_t ch = ended ? 0 : char_at(i);
        ended = ended || ch == 0;
        page.set_ch(uint16_t(target + 2 * i), ch);
    }
}

void write_record_line(Program& p, uint16_t record, int line, const TextPage& page, uint16_t target) {
    const pc::Segment help(p.machine.memory(), kHelpSegment);
    const uint16_t text = help.u16(uint16_t(record + 2 * line));
    write_line(page, target, [&](int i) { return help.u8(uint16_t(text + i)); });
}

}  // namespace

void set_help_target(Program& p, uint8_t page, uint16_t cell) {
    p.help.target_page = page;
    p.help.target_cell = cell;
}

void target_status_line(Program& p) { set_help_target(p, 0, kStatusLineCell); }

void show_help_line(Program& p, uint16_t record, int line) {
    write_record_line(p, record, line, page_view(p, p.help.target_page), p.help.target_cell);
}

void show_help_text(Program& p, HelpText id) { show_help_line(p, help_record_of(p, id), 0); }

void show_help_line(Program& p, uint16_t record, const TextPage& page, uint16_t target) {
    write_record_line(p, record, 0, page, target);
}

void show_help_text(const TextPage& page, uint16_t target, std::string_view text) {
    write_line(page, target, [&](int i) { return size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : uint8_t(0); });
}

uint16_t help_record_of(const Program& p, HelpText id) { return p.help.text_record[size_t(id)]; }

static_assert(size_t(kHelpTextCount) <= kHelpTextSlots);

}  // namespace zun
