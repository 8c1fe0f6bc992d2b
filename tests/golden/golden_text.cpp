/*
 * Turns page memory and recorded MIDI into text that can be compared line by line. A page is read
 * twice, for characters and then for attributes, with equally wide row heads so that the columns
 * line up. The log empties the recorder on each take, so it has to be called after every pass for
 * bytes to fall under their own cycle.
 */
#include "golden/golden_text.h"

#include <cstdio>

#include "host/cp437.h"
#include "shared/screen_text.h"

namespace zun::test {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Handles code points up to FFFFh in at most three bytes: 2588h becomes E2 96 88.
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

// The mask drops higher bits, so callers can pass a whole byte for its low digit.
char hex_digit_of(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string row_label(int row) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d ", row);
    return label;
}

// The port select value the byte was queued with, as the layer got it.
std::string port_name(int port) {
    if (port < 0) return "all";
    return std::string("@") + hex_digit_of(port >> 4) + hex_digit_of(port);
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
            // Only a full 00h becomes a dot here: 70h gives "0" in this row and "7" in the high
            // row.
            low += a == 0 ? '.' : hex_digit_of(a);
            high += a >> 4 ? hex_digit_of(a >> 4) : '.';
            any_high |= a >> 4 != 0;
        }
        out += row_label(row) + "|" + low + "|\n";
        if (any_high) out += " ^ |" + high + "|\n";
    }
    return out;
}

void MidiLog::take(RecordingMidi& midi, int cycle) {
    for (size_t i = 0; i < midi.queued.size();) {
        const int port = midi.queued[i].port;
        std::vector<uint8_t> run;
        // Joins neighbours only, to keep the sending order: ports 10h, 10h, 20h, 10h make three
        // lines. The first byte matches its own port, so `i` moves on each time.
        for (; i < midi.queued.size() && midi.queued[i].port == port; ++i)
            run.push_back(midi.queued[i].value);
        add(cycle, port_name(port), run);
    }
    midi.queued.clear();
    std::vector<uint8_t> now;
    for (const SentNow& s : midi.sent_now) now.push_back(s.value);
    if (!now.empty()) add(cycle, "now", now);
    midi.sent_now.clear();
    // This is a running count that is not cleared, so it is compared with the last one seen;
    // several in one take give one line.
    if (midi.notes_off != notes_off_) add(cycle, "all notes off", {});
    notes_off_ = midi.notes_off;
}

void MidiLog::add(int cycle, const std::string& where, const std::vector<uint8_t>& bytes) {
    char head[32];
    std::snprintf(head, sizeof head, "%04d %s:", cycle, where.c_str());
    text_ += head;
    // Long runs (system-exclusive dumps) break every 16 bytes.
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The break comes before a byte, so exactly 16 bytes stay on one line and the 17th starts
        // the next.
        if (i && i % 16 == 0) text_ += "\n     ";
        text_ += ' ';
        text_ += hex_digit_of(bytes[i] >> 4);
        text_ += hex_digit_of(bytes[i]);
    }
    text_ += '\n';
}

}  // namespace zun::test
