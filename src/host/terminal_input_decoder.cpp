#include "host/terminal_input_decoder.h"

#include <algorithm>

#include "host/cp437.h"
#include "host/terminal_keys.h"
#include "host/terminal_sink.h"
#include "pc/pc_constants.h"

namespace host {

namespace {

constexpr uint8_t kEsc = 0x1B;

void emit_key(std::vector<InputEvent>& out, uint16_t code) { out.push_back(InputEvent::key_event(code)); }

// The keys of "CSI n ~".
std::optional<uint16_t> tilde_key(int n) {
    switch (n) {
    case 1:
    case 7: return bios_key::kHome;
    case 2: return bios_key::kInsert;
    case 3: return bios_key::kDelete;
    case 4:
    case 8: return bios_key::kEnd;
    case 5: return bios_key::kPageUp;
    case 6: return bios_key::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    // 11 gives F1 and 15 gives F5.
    case 15: return bios_key::function_key(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbering skips 16, so 17 gives F6 and 21 gives F10.
    case 21: return bios_key::function_key(n - 11);
    default: return std::nullopt;  // F11, F12 and the rest have no code for INT 16h function 00h
    }
}

// The keys named by the final letter of a CSI or SS3 sequence.
std::optional<uint16_t> letter_key(uint8_t final) {
    switch (final) {
    case 'A': return bios_key::kUp;
    case 'B': return bios_key::kDown;
    case 'C': return bios_key::kRight;
    case 'D': return bios_key::kLeft;
    case 'H': return bios_key::kHome;
    case 'F': return bios_key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return bios_key::function_key(final - 'P' + 1);
    default: return std::nullopt;
    }
}

bool is_parameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The leading decimal number of a parameter string; -1 when it starts otherwise (private
// parameters such as "?" belong to replies, not keys).
int first_number(std::span<const uint8_t> params) {
    // A missing number counts as 1, so a bare "CSI A" is still a key; so does one left out before
    // a semicolon, as in ";5".
    if (params.empty()) return 1;
    int n = 0;
    size_t i = 0;
    // The cap keeps a long run of digits from overflowing the int.
    for (; i < params.size() && params[i] >= '0' && params[i] <= '9'; ++i)
        n = std::min(n * 10 + (params[i] - '0'), 9999);
    if (i == 0 && params[0] != ';') return -1;
    return i == 0 ? 1 : n;
}

}  // namespace

void TerminalInputDecoder::feed(std::span<const uint8_t> bytes, int64_t now_ns,
                                std::vector<InputEvent>& out) {
    if (bytes.empty()) return;
    // Settles an overdue remainder before the new bytes join it; otherwise an Esc pressed long ago
    // would merge with the next key into one sequence.
    expire(now_ns, out);
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    run(false, out);
    // The time of the latest arrival is kept, not that of the first pending byte, so a sequence
    // that trickles in gets a fresh wait with each piece.
    pending_since_ns_ = now_ns;
}

void TerminalInputDecoder::expire(int64_t now_ns, std::vector<InputEvent>& out) {
    if (!pending_.empty() && now_ns >= deadline_ns()) run(true, out);
}

void TerminalInputDecoder::run(bool settle, std::vector<InputEvent>& out) {
    size_t pos = 0;
    while (pos < pending_.size()) {
        const size_t used = decode_one(Bytes(pending_).subspan(pos), settle, out);
        // Incomplete: the bytes from here on stay in the buffer for the next feed or the deadline.
        if (used == 0) break;
        pos += used;
    }
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(pos));
}

size_t TerminalInputDecoder::decode_one(Bytes p, bool settle, std::vector<InputEvent>& out) {
    const uint8_t b = p[0];
    if (b == kEsc) return decode_escape(p, settle, out);
    if (b == 0x03) {
        out.push_back({InputEvent::Kind::kInterrupt});
        return 1;
    }
    // The byte is used up even when it has no key code, or run() would stop at it.
    if (b < 0x20 || b == 0x7F) {
        if (const auto key = bios_key::control_key(b)) emit_key(out, *key);
        return 1;
    }
    if (b < 0x80) {
        emit_key(out, bios_key::printable(b));
        return 1;
    }
    return decode_utf8(p, settle, out);
}

size_t TerminalInputDecoder::decode_escape(Bytes p, bool settle, std::vector<InputEvent>& out) {
    // A lone Esc may be the key or the start of a sequence; only the deadline decides for the key.
    if (p.size() == 1) {
        if (!settle) return 0;
        emit_key(out, bios_key::kEsc);
        return 1;
    }
    const uint8_t next = p[1];
    if (next == '[') return decode_csi(p, settle, out);
    if (next == 'O') return decode_ss3(p, settle, out);
    if (bios_key::is_letter(next)) {
        emit_key(out, bios_key::alt_letter(next));
        return 2;
    }
    // Esc before anything else is a key of its own; the byte after it starts afresh.
    emit_key(out, bios_key::kEsc);
    return 1;
}

size_t TerminalInputDecoder::decode_csi(Bytes p, bool settle, std::vector<InputEvent>& out) {
    if (p.size() == 2) {
        if (!settle) return 0;
        emit_key(out, bios_key::kEsc);  // Alt-[ has no code of its own
        emit_key(out, bios_key::printable('['));
        return 2;
    }
    if (p[2] == '<') return decode_sgr_mouse(p, settle, out);
    if (p[2] == 'M') return decode_x10_mouse(p, settle, out);
    if (p[2] == '[') {  // the Linux console's F1-F5
        if (p.size() < 4) return settle ? p.size() : 0;
        // The letter after the second bracket counts from 'A', so 'C' gives F3; other letters are
        // swallowed with the sequence.
        if (p[3] >= 'A' && p[3] <= 'E') emit_key(out, bios_key::function_key(p[3] - 'A' + 1));
        return 4;
    }
    size_t i = 2;
    while (i < p.size() && is_parameter(p[i])) ++i;
    const size_t params_end = i;
    while (i < p.size() && is_intermediate(p[i])) ++i;
    // No final byte yet: wait for it, or at the deadline drop the whole fragment without a key.
    if (i == p.size()) return settle ? p.size() : 0;
    if (!is_final(p[i])) return i;  // broken off: drop it, the odd byte starts afresh
    const int n = first_number(p.subspan(2, params_end - 2));
    if (n >= 0) {
        std::optional<uint16_t> key;
        if (p[i] == '~')
            key = tilde_key(n);
        else if (p[i] == 'Z')
            key = bios_key::kShiftTab;
        else
            key = letter_key(p[i]);  // modifiers ("1;5A") give the plain key
        if (key) emit_key(out, *key);
    }
    return i + 1;
}

size_t TerminalInputDecoder::decode_ss3(Bytes p, bool settle, std::vector<InputEvent>& out) {
    if (p.size() == 2) {
        if (!settle) return 0;
        // Nothing followed by the deadline, so this was Alt-O and not the start of a function key.
        emit_key(out, bios_key::alt_letter('O'));
        return 2;
    }
    size_t i = 2;
    while (i < p.size() && is_parameter(p[i])) ++i;
    if (i == p.size()) return settle ? p.size() : 0;
    if (!is_final(p[i])) return i;
    if (const auto key = letter_key(p[i])) emit_key(out, *key);
    return i + 1;
}

// Reads "code;x;y" after "ESC [ <", ended by 'M' for a press or motion and 'm' for a release.
// "0;10;5M" is the left button pressed at column 9, row 4, counted from 0.
size_t TerminalInputDecoder::decode_sgr_mouse(Bytes p, bool settle, std::vector<InputEvent>& out) {
    int values[3] = {0, 0, 0};
    int count = 0;
    bool digits = false;
    for (size_t i = 3; i < p.size(); ++i) {
        const uint8_t b = p[i];
        if (b >= '0' && b <= '9') {
            // Fields past the third are read over without being stored, which keeps the index
            // within the array.
            if (count < 3) values[count] = std::min(values[count] * 10 + (b - '0'), 99999);
            digits = true;
        } else if (b == ';') {
            ++count;
            digits = false;
        } else if (b == 'M' || b == 'm') {
            // Needs exactly three fields with a digit in the last; any other report is used up
            // without an event.
            if (count == 2 && digits) mouse_report(values[0], values[1], values[2], b == 'm', out);
            return i + 1;
        } else {
            return i;
        }
    }
    return settle ? p.size() : 0;
}

size_t TerminalInputDecoder::decode_x10_mouse(Bytes p, bool settle, std::vector<InputEvent>& out) {
    if (p.size() < 6) return settle ? p.size() : 0;
    // Each value is sent as a byte with 32 added: bytes 32, 42 and 37 mean code 0, x 10, y 5. This
    // form has no release flag; a release comes as button 3.
    mouse_report(p[3] - 32, p[4] - 32, p[5] - 32, false, out);
    return 6;
}

// Joins the payload bits of a sequence: C3 A9 gives 3, then (3 << 6) | 29h = E9h.
size_t TerminalInputDecoder::decode_utf8(Bytes p, bool settle, std::vector<InputEvent>& out) {
    const uint8_t lead = p[0];
    size_t length = 0;
    char32_t ch = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, ch = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, ch = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, ch = lead & 0x07;
    else
        return 1;  // not a lead byte: dropped
    for (size_t i = 1; i < length; ++i) {
        // At the deadline only the lead byte is dropped; continuation bytes after it then go one
        // by one as non-lead bytes.
        if (i == p.size()) return settle ? 1 : 0;
        // Uses only the lead, so that the byte that broke the sequence, perhaps an Esc, is decoded
        // in its own right.
        if ((p[i] & 0xC0) != 0x80) return 1;
        ch = (ch << 6) | (p[i] & 0x3F);
    }
    // Typed text that code page 437 can show arrives as that character, with no scan code,
    // as the Alt-keypad entry gives it.
    if (const auto code = unicode_to_cp437(ch)) emit_key(out, *code);
    return length;
}

// The buttons held after a report, as far as the page is concerned. A press beyond the
// page's right or bottom edge is ignored, and so is its button until the terminal reports it
// up; a motion or a release there still counts, at the edge, so that a drag ends.
uint8_t TerminalInputDecoder::wanted_buttons(int code, bool release, bool outside) {
    const int button = code & 3;
    const bool motion = (code & 32) != 0;
    const uint8_t bit = button == 0 ? kLeftButton : button == 2 ? kRightButton : 0;
    uint8_t want = buttons_;
    if (button == 3) {
        want = 0;  // a motion with no button held, or a release that names no button
        ignored_ = 0;
    } else if (release) {
        want &= uint8_t(~bit);
        ignored_ &= uint8_t(~bit);
    } else if (motion) {
        // A motion report names the first held button in the order left, middle, right.
        if (button != 0) {
            want &= uint8_t(~kLeftButton);
            ignored_ &= uint8_t(~kLeftButton);
        }
        want |= bit;
    } else if (outside && !(buttons_ & bit)) {
        ignored_ |= bit;
    } else {
        want |= bit;
    }
    return uint8_t(want & ~ignored_);
}

void TerminalInputDecoder::mouse_report(int code, int x, int y, bool release, std::vector<InputEvent>& out) {
    if (code & 0xC0) return;  // wheel and extra buttons
    const uint8_t want = wanted_buttons(code, release, x > pc::kTextColumns || y > pc::kTextRows);
    const uint8_t column = uint8_t(std::clamp(x - 1, 0, pc::kTextColumns - 1));
    const uint8_t row = uint8_t(std::clamp(y - 1, 0, pc::kTextRows - 1));
    const bool moved = column != column_ || row != row_;
    column_ = column;
    row_ = row;
    bool emitted = false;
    // One button change per event: releases first, then presses.
    for (const bool pressing : {false, true}) {
        for (const uint8_t bit : std::initializer_list<uint8_t>{kLeftButton, kRightButton}) {
            const bool held = buttons_ & bit;
            if (held == bool(want & bit) || held == pressing) continue;
            buttons_ ^= bit;
            out.push_back(InputEvent::mouse(column_, row_, buttons_));
            emitted = true;
        }
    }
    if (!emitted && moved) out.push_back(InputEvent::mouse(column_, row_, buttons_));
}

}  // namespace host
