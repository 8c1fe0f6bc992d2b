/*
 * Feeds raw terminal bytes to the decoder and compares the key, mouse and interrupt events that
 * come out. The table tests go through one whole read followed by the timeout; the others call
 * feed and expire themselves. Times are plain numbers handed in by the test, so nothing waits on a
 * real clock. Between calls the decoder keeps unfinished bytes with their deadline, the pointer
 * position and the held buttons, which is why the order of reads within a case matters.
 */
#include "host/terminal_input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using host::InputEvent;
using Decoder = host::TerminalInputDecoder;

constexpr int64_t kMs = 1'000'000;

// The span borrows the text, which must outlive the call. A literal passed here ends at its first
// zero byte.
std::span<const uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The high byte is the PC scan code and the low byte the character: 0x1E61 is scan code 0x1E with
// 'a' (0x61). The low byte is 0 for keys without a character, such as the arrows.
InputEvent key(uint16_t code) { return InputEvent::key_event(code); }
// Column and row count from 0, while terminal reports count from 1. Bit 0 of the buttons is the
// left one and bit 1 the right, so 3 means both are held.
InputEvent mouse(uint8_t column, uint8_t row, uint8_t buttons) {
    return InputEvent::mouse(column, row, buttons);
}
const InputEvent kCtrlC{InputEvent::Kind::kInterrupt};

// Feeds one whole read and lets any timeout run out afterwards.
std::vector<InputEvent> decode(Decoder& d, std::string_view s) {
    std::vector<InputEvent> out;
    d.feed(bytes(s), 0, out);
    // The bytes came at time 0, so this is the very moment a pending escape falls due. Without it
    // a lone ESC at the end of an input would give no event.
    d.expire(Decoder::kEscapeTimeoutNs, out);
    return out;
}

struct Case {
    const char* name;
    std::string input;
    std::vector<InputEvent> expected;
};

void run_table(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A fresh decoder for each case, so that held buttons, the pointer position and unfinished
        // bytes do not leak into the next row.
        Decoder d;
        EXPECT_EQ(decode(d, c.input), c.expected) << c.name;
    }
}

TEST(TerminalInputDecoder, Keys) {
    // Literals such as "\x1b" "c" are split because a hex escape takes in all hex digits that
    // follow. ESC and O also begin the SS3 keys, so Alt-O is known only once the timeout has
    // passed. A character without a glyph is swallowed with all its bytes: the three of
    // "\xe2\x82\xac" leave just the 'a'.
    run_table({
        {"letter", "a", {key(0x1E61)}},
        {"capital", "A", {key(0x1E41)}},
        {"digit and symbols", "1!/ ", {key(0x0231), key(0x0221), key(0x352F), key(0x3920)}},
        {"enter", "\r", {key(0x1C0D)}},
        {"tab", "\t", {key(0x0F09)}},
        {"backspace as DEL", "\x7f", {key(0x0E08)}},
        {"backspace as ^H", "\x08", {key(0x0E08)}},
        {"ctrl-a", "\x01", {key(0x1E01)}},
        {"ctrl-z", "\x1a", {key(0x2C1A)}},
        {"ctrl-c", "\x03", {kCtrlC}},
        {"ctrl-c among keys", "x\x03y", {key(0x2D78), kCtrlC, key(0x1579)}},
        {"alt-c",
         "\x1b"
         "c",
         {key(0x2E00)}},
        {"alt-shift-b",
         "\x1b"
         "B",
         {key(0x3000)}},
        {"alt-o after timeout", "\x1bO", {key(0x1800)}},
        {"esc esc", "\x1b\x1b", {key(0x011B), key(0x011B)}},
        {"esc then digit",
         "\x1b"
         "5",
         {key(0x011B), key(0x0635)}},
        {"utf-8 letter", "\xc3\xa9", {key(0x0082)}},
        {"utf-8 without a glyph",
         "\xe2\x82\xac"
         "a",
         {key(0x1E61)}},
        {"stray continuation byte",
         "\x80"
         "a",
         {key(0x1E61)}},
    });
}

TEST(TerminalInputDecoder, CursorAndEditingKeys) {
    // Terminals spell the same key differently, so several sequences share one code. A modifier
    // parameter is dropped: "1;5C" is plain right.
    run_table({
        {"csi up", "\x1b[A", {key(0x4800)}},
        {"csi down", "\x1b[B", {key(0x5000)}},
        {"csi right", "\x1b[C", {key(0x4D00)}},
        {"csi left", "\x1b[D", {key(0x4B00)}},
        {"ss3 up", "\x1bOA", {key(0x4800)}},
        {"ss3 left", "\x1bOD", {key(0x4B00)}},
        {"ctrl-right gives right", "\x1b[1;5C", {key(0x4D00)}},
        {"home csi H", "\x1b[H", {key(0x4700)}},
        {"home ss3 H", "\x1bOH", {key(0x4700)}},
        {"home 1~", "\x1b[1~", {key(0x4700)}},
        {"home 7~", "\x1b[7~", {key(0x4700)}},
        {"end csi F", "\x1b[F", {key(0x4F00)}},
        {"end ss3 F", "\x1bOF", {key(0x4F00)}},
        {"end 4~", "\x1b[4~", {key(0x4F00)}},
        {"end 8~", "\x1b[8~", {key(0x4F00)}},
        {"insert", "\x1b[2~", {key(0x5200)}},
        {"delete", "\x1b[3~", {key(0x5300)}},
        {"page up", "\x1b[5~", {key(0x4900)}},
        {"page down", "\x1b[6~", {key(0x5100)}},
        {"shift-tab", "\x1b[Z", {key(0x0F00)}},
    });
}

TEST(TerminalInputDecoder, FunctionKeys) {
    // The codes run on from F1 at 0x3B to F10 at 0x44, but the numbers in the sequences have gaps:
    // F5 is 15 and F6 is 17. The Linux console form has a second bracket, which must not end the
    // sequence, or its final C would be left over as a letter.
    run_table({
        {"f1 ss3", "\x1bOP", {key(0x3B00)}},
        {"f4 ss3", "\x1bOS", {key(0x3E00)}},
        {"f1 11~", "\x1b[11~", {key(0x3B00)}},
        {"f5", "\x1b[15~", {key(0x3F00)}},
        {"f6", "\x1b[17~", {key(0x4000)}},
        {"f9", "\x1b[20~", {key(0x4300)}},
        {"f10", "\x1b[21~", {key(0x4400)}},
        {"f3 linux console", "\x1b[[C", {key(0x3D00)}},
        {"f12 has no code",
         "\x1b[24~"
         "a",
         {key(0x1E61)}},
        {"unknown sequence skipped whole",
         "\x1b[?1;2c"
         "a",
         {key(0x1E61)}},
        {"focus report skipped", "\x1b[I", {}},
    });
}

TEST(TerminalInputDecoder, SplitSequencesAreReassembled) {
    Decoder d;
    std::vector<InputEvent> out;
    d.feed(bytes("\x1b"), 0, out);
    d.feed(bytes("["), 5 * kMs, out);
    d.feed(bytes("2"), 10 * kMs, out);
    EXPECT_TRUE(out.empty());
    // The deadline counts from the latest byte, at 10 ms, and not from the ESC at 0.
    EXPECT_EQ(d.deadline_ns(), 10 * kMs + Decoder::kEscapeTimeoutNs);
    // This read ends F10 (21~) and begins a mouse report, which must wait without holding back the
    // finished key.
    d.feed(bytes("1~\x1b[<0;5"), 12 * kMs, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{key(0x4400)}));
    // The report ends here at column 5, row 3, so cell (4, 2). The byte 0xC3 after it is the first
    // half of a two-byte letter that the next read completes.
    d.feed(bytes(";3M\xc3"), 14 * kMs, out);
    d.feed(bytes("\xbc"), 16 * kMs, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{key(0x4400), mouse(4, 2, 1), key(0x0081)}));
    EXPECT_EQ(d.deadline_ns(), Decoder::kNoDeadline);
}

TEST(TerminalInputDecoder, LoneEscWaitsForItsTimeout) {
    Decoder d;
    std::vector<InputEvent> out;
    d.feed(bytes("\x1b"), 100 * kMs, out);
    // One nanosecond short of the deadline the ESC is still held back; at the deadline itself it
    // is given out.
    d.expire(100 * kMs + Decoder::kEscapeTimeoutNs - 1, out);
    EXPECT_TRUE(out.empty());
    d.expire(100 * kMs + Decoder::kEscapeTimeoutNs, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{key(0x011B)}));
    // A byte that comes only after the timeout is a key of its own, not Alt with it.
    out.clear();
    d.feed(bytes("\x1b"), 200 * kMs, out);
    // No expire comes between the two reads: feed itself must notice that the ESC is overdue and
    // give it out before the new key.
    d.feed(bytes("x"), 300 * kMs, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{key(0x011B), key(0x2D78)}));
    // An unfinished sequence that never ends is dropped, and what follows decodes.
    out.clear();
    d.feed(bytes("\x1b[12"), 400 * kMs, out);
    d.expire(500 * kMs, out);
    d.feed(bytes("q"), 501 * kMs, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{key(0x1071)}));
}

TEST(TerminalInputDecoder, SgrMouseReports) {
    // In a report the low two bits name the button (3 is none), 32 marks motion, and a final M or
    // m tells press from release. So 34 is motion with the right button held: if the left was
    // down, its release comes first and the right press follows as a second event. The legacy form
    // adds 32 to each value: 0x2A is column 10, which gives 9. The pointer starts at (0, 0), so a
    // motion to 1;1 reports nothing.
    run_table({
        {"left press", "\x1b[<0;1;1M", {mouse(0, 0, 1)}},
        {"press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {mouse(9, 4, 1), mouse(9, 4, 0)}},
        {"right press", "\x1b[<2;80;25M", {mouse(79, 24, 2)}},
        {"motion without buttons", "\x1b[<35;3;4M\x1b[<35;4;4M", {mouse(2, 3, 0), mouse(3, 3, 0)}},
        {"motion with left held", "\x1b[<0;3;4M\x1b[<32;7;4M", {mouse(2, 3, 1), mouse(6, 3, 1)}},
        {"both buttons, one change each",
         "\x1b[<0;3;4M\x1b[<2;3;4M\x1b[<2;3;4m\x1b[<0;3;4m",
         {mouse(2, 3, 1), mouse(2, 3, 3), mouse(2, 3, 1), mouse(2, 3, 0)}},
        {"motion changing two buttons is two events",
         "\x1b[<0;3;4M\x1b[<34;5;4M",
         {mouse(2, 3, 1), mouse(4, 3, 0), mouse(4, 3, 2)}},
        {"missed releases",
         "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<35;2;1M",
         {mouse(0, 0, 1), mouse(0, 0, 3), mouse(1, 0, 2), mouse(1, 0, 0)}},
        {"wheel ignored", "\x1b[<64;9;9M\x1b[<65;9;9M\x1b[<0;2;2M", {mouse(1, 1, 1)}},
        {"middle button moves only", "\x1b[<1;6;6M\x1b[<1;6;6m", {mouse(5, 5, 0)}},
        {"modifier bits ignored", "\x1b[<16;2;2M", {mouse(1, 1, 1)}},
        {"clamped to 80 x 25", "\x1b[<35;200;60M\x1b[<35;0;0M", {mouse(79, 24, 0), mouse(0, 0, 0)}},
        {"repeated position no event", "\x1b[<35;1;1M\x1b[<35;1;1M", {}},
        {"malformed report dropped",
         "\x1b[<0;5M"
         "a",
         {key(0x1E61)}},
        {"legacy encoding", "\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25", {mouse(9, 4, 1), mouse(9, 4, 0)}},
    });
}

// In a terminal larger than the page, a press beyond its right or bottom edge would land on
// an edge cell; it only moves the pointer there, and its button stays up until released.
TEST(TerminalInputDecoder, PressesOutsideThePageAreIgnoredUntilTheirRelease) {
    // Column 81 is clamped to cell 79 and the press left out, so its release changes nothing and
    // gives no event. While the left button is ignored, a motion report naming it (32) must not
    // release the right one, which stays 2. A button already held when pressed again outside is
    // not ignored, and its release still counts.
    run_table({
        {"right of the page", "\x1b[<0;81;5M\x1b[<0;81;5m", {mouse(79, 4, 0)}},
        {"below the page", "\x1b[<2;10;26M\x1b[<2;10;26m", {mouse(9, 24, 0)}},
        {"the last cell is inside", "\x1b[<0;80;25M", {mouse(79, 24, 1)}},
        {"dragged into the page, still ignored",
         "\x1b[<0;90;5M\x1b[<32;50;5M\x1b[<0;50;5m",
         {mouse(79, 4, 0), mouse(49, 4, 0)}},
        {"after its release a press counts again",
         "\x1b[<0;90;5M\x1b[<0;90;5m\x1b[<0;50;5M",
         {mouse(79, 4, 0), mouse(49, 4, 1)}},
        {"a motion with no button held ends the ignoring",
         "\x1b[<0;90;5M\x1b[<35;50;5M\x1b[<32;50;5M",
         {mouse(79, 4, 0), mouse(49, 4, 0), mouse(49, 4, 1)}},
        {"the other button works meanwhile",
         "\x1b[<0;90;5M\x1b[<2;50;5M\x1b[<32;51;5M\x1b[<2;51;5m\x1b[<0;51;5m",
         {mouse(79, 4, 0), mouse(49, 4, 2), mouse(50, 4, 2), mouse(50, 4, 0)}},
        {"a drag that leaves the page still ends",
         "\x1b[<0;10;5M\x1b[<32;120;5M\x1b[<0;120;5m",
         {mouse(9, 4, 1), mouse(79, 4, 1), mouse(79, 4, 0)}},
        {"a held button pressed again outside stays held",
         "\x1b[<0;10;5M\x1b[<0;90;5M\x1b[<0;90;5m",
         {mouse(9, 4, 1), mouse(79, 4, 1), mouse(79, 4, 0)}},
        {"legacy encoding", "\x1b[M\x20\x71\x25\x1b[M\x23\x71\x25", {mouse(79, 4, 0)}},
    });
}

TEST(TerminalInputDecoder, ButtonStateCarriesAcrossReads) {
    Decoder d;
    std::vector<InputEvent> out;
    d.feed(bytes("\x1b[<0;1;1M"), 0, out);
    // The held buttons can be read between reads, and the motion and release that follow build on
    // them.
    EXPECT_EQ(d.buttons(), 1);
    d.feed(bytes("\x1b[<32;2;1M"), 1, out);
    d.feed(bytes("\x1b[<0;2;1m"), 2, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{mouse(0, 0, 1), mouse(1, 0, 1), mouse(1, 0, 0)}));
    EXPECT_EQ(d.buttons(), 0);
}

}  // namespace
