/*
 * Turns text pages and captured MIDI bytes into the lines of a golden file. A page is read
 * straight from the program's video memory, first its characters and then its attributes, and
 * reading changes nothing. The MIDI log instead empties the card's capture at each call and files
 * the bytes by cycle and output, to be formatted once the run is over.
 */
#include "golden/golden_text.h"

#include <cstdio>

#include "host/cp437.h"
#include "shared/screen_text.h"

namespace zun::test {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Handles code points up to FFFFh, in one to three bytes; the full block, 2588h, becomes E2 96 88.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Uses the low four bits alone, so a whole byte may be passed for its low digit.
char hex_digit_of(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string row_label(int row) {
    char label[16];
    std::snprintf(label, sizeof label, "%02d ", row);
    return label;
}

}  // namespace

std::string page_text(Program& p, uint8_t page) {
    const TextPage t(p.machine.memory(), page_segment(page));
    std::string out = "page " + std::to_string(page) + "\n";
    for (int row = 0; row < kRows; ++row) {
        out += row_label(row) + "|";
        for (int col = 0; col < kColumns; ++col)
            append_utf8(out, host::cp437_to_unicode(t.ch(cell_offset(row, col))));
        out += "|\n";
    }
    for (int row = 0; row < kRows; ++row) {
        std::string low, high;
        bool any_high = false;
        for (int col = 0; col < kColumns; ++col) {
            const uint8_t a = t.attr(cell_offset(row, col));
            // The dot stands for a whole attribute of 00h, not for a low digit of 0: 70h gives "0"
            // here and "7" in the high row.
            low += a == 0 ? '.' : hex_digit_of(a);
            high += a >> 4 ? hex_digit_of(a >> 4) : '.';
            any_high |= a >> 4 != 0;
        }
        out += row_label(row) + "|" + low + "|\n";
        if (any_high) out += " ^ |" + high + "|\n";
    }
    return out;
}

void MidiLog::take(CardSockets& card, int cycle) {
    if (card.sent.empty()) return;
    // Several passes can report the same cycle, and their bytes join one entry. Only the last
    // entry is looked at, so cycles must come in order.
    if (cycles_.empty() || cycles_.back().cycle != cycle) cycles_.push_back({cycle, {}});
    for (const CardByte& b : card.sent) cycles_.back().bytes[b.output].push_back(b.value);
    card.sent.clear();
}

std::string MidiLog::text() const {
    std::string out;
    for (const Cycle& c : cycles_)
        for (int output = 0; output < 2; ++output) {
            const std::vector<uint8_t>& bytes = c.bytes[output];
            if (bytes.empty()) continue;
            char head[32];
            std::snprintf(head, sizeof head, "%04d %c:", c.cycle, char('A' + output));
            out += head;
            // Long runs (system-exclusive dumps, the resets of all notes off) break every 16 bytes.
            for (size_t i = 0; i < bytes.size(); ++i) {
                // Seven spaces match the width of "0001 A:", so byte 17 stands under the first.
                if (i && i % 16 == 0) out += "\n       ";
                out += ' ';
                out += hex_digit_of(bytes[i] >> 4);
                out += hex_digit_of(bytes[i]);
            }
            out += '\n';
        }
    return out;
}

}  // namespace zun::test
