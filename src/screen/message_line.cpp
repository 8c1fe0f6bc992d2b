/*
 * Copies a text into a fixed-width line of a page, with one shared loop fed by either a help
 * record or a string view.
 */
#include "screen/message_line.h"

#include "screen/screen_layout.h"
#include "shared/data_layout.h"
#include "shared/program.h"

namespace zun {

namespace {

template <typename CharAt>
void write_line(const TextPage& page, uint16_t target, CharAt char_at) {
    bool ended = false;
    for (int i = 0; i < kHelpLineCells; ++i) {
        // After the first 00h the source is no longer read, and the zeros written instead wipe out
        // a longer earlier message.
        const uint8_t ch = ended ? 0 : char_at(i);
        ended = ended || ch == 0;
        page.set_ch(uint16_t(target + 2 * i), ch);
    }
}

}  // namespace

void show_record_line(Program& p, uint16_t record, int line, const TextPage& page, uint16_t target) {
    const pc::Segment help(p.machine.memory(), kHelpSegment);
    const uint16_t text = help.u16(uint16_t(record + 2 * line));
    write_line(page, target, [&](int i) { return help.u8(uint16_t(text + i)); });
}

void show_help_text(const TextPage& page, uint16_t target, std::string_view text) {
    write_line(page, target,
               [&](int i) { return size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : uint8_t(0); });
}

}  // namespace zun
