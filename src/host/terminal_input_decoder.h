#pragma once
// Turns the bytes a terminal sends into keyboard and mouse events. Pure: it reads no
// descriptor and takes the time from its caller, so a sequence split across reads is put
// back together and a lone Esc is told from the start of a sequence by a short timeout.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace host {

struct InputEvent {
    enum class Kind : uint8_t {
        kKey,        // `key` holds the BIOS keyboard code
        kMouse,      // `column`, `row` and `buttons` after the event
        kInterrupt,  // Ctrl-C
        kHangup,     // the terminal went away
    };
    Kind kind = Kind::kKey;
    uint16_t key = 0;
    uint8_t column = 0;   // 0-79
    uint8_t row = 0;      // 0-24
    uint8_t buttons = 0;  // bit 0 left, bit 1 right

    static InputEvent key_event(uint16_t code) { return {Kind::kKey, code, 0, 0, 0}; }
    static InputEvent mouse(uint8_t column, uint8_t row, uint8_t buttons) {
        return {Kind::kMouse, 0, column, row, buttons};
    }
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

class TerminalInputDecoder {
public:
    static constexpr int64_t kEscapeTimeoutNs = 30'000'000;
    static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();
    static constexpr uint8_t kLeftButton = 1;
    static constexpr uint8_t kRightButton = 2;

    // Decodes `bytes`, received at `now_ns`, appending the events to `out`. A sequence left
    // unfinished waits for more bytes or for its timeout.
    void feed(std::span<const uint8_t> bytes, int64_t now_ns, std::vector<InputEvent>& out);
    // Settles an unfinished sequence whose timeout has run out: a lone Esc becomes the Esc
    // key, Esc with "O" Alt-O; what remains of a broken sequence is dropped.
    void expire(int64_t now_ns, std::vector<InputEvent>& out);
    // When expire() has something to settle; kNoDeadline when nothing waits.
    int64_t deadline_ns() const {
        return pending_.empty() ? kNoDeadline : pending_since_ns_ + kEscapeTimeoutNs;
    }

    uint8_t buttons() const { return buttons_; }

private:
    // Each decodes the item at the front of `p` and returns the bytes it used, or 0 when the
    // item is unfinished and `settle` is false (with `settle`, an unfinished item is used up).
    using Bytes = std::span<const uint8_t>;
    size_t decode_one(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_escape(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_csi(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_sgr_mouse(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_x10_mouse(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_ss3(Bytes p, bool settle, std::vector<InputEvent>& out);
    size_t decode_utf8(Bytes p, bool settle, std::vector<InputEvent>& out);
    void run(bool settle, std::vector<InputEvent>& out);
    void mouse_report(int code, int x, int y, bool release, std::vector<InputEvent>& out);
    uint8_t wanted_buttons(int code, bool release, bool outside);

    std::vector<uint8_t> pending_;
    int64_t pending_since_ns_ = 0;
    uint8_t buttons_ = 0;
    uint8_t ignored_ = 0;  // buttons pressed outside the page and not yet released
    uint8_t column_ = 0;
    uint8_t row_ = 0;
};

}  // namespace host
