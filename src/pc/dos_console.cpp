/*
 * Turns the DOS character calls into BIOS keyboard and cursor calls plus a byte sink. Program
 * output goes through write to the sink or the record, while the echo of typed lines is drawn
 * straight into the active text page. Keys come from INT 16h one at a time; the single-key calls
 * share pending_scan_, which carries the second half of an extended key into the next read. Line
 * input ignores pending_scan_ and serves both 0Ah and reads of the input handle.
 */
#include "pc/dos_console.h"

#include <algorithm>

#include "pc/bios_data.h"
#include "pc/dos_exit.h"
#include "pc/dos_memory.h"
#include "pc/pc_constants.h"

namespace pc {

namespace {

constexpr uint8_t kColumns = uint8_t(kTextColumns), kRows = uint8_t(kTextRows);
constexpr uint8_t kBel = 0x07, kBackspace = 0x08, kLf = 0x0A, kCr = 0x0D, kCtrlC = 0x03, kEsc = 0x1B,
                  kDel = 0x7F;
constexpr uint8_t kInputLineMax = 127;

// Extended keys carry ASCII 0, or E0h with a scan code: 4800h and 48E0h are both extended, but
// 00E0h, with no scan code, is the plain character E0h.
bool is_extended(uint16_t key) {
    const uint8_t ascii = uint8_t(key);
    return ascii == 0 || (ascii == 0xE0 && (key >> 8) != 0);
}

}  // namespace

DosConsole::DosConsole(Machine& machine, std::function<void(uint8_t)> sink)
    : machine_(machine), sink_(std::move(sink)) {}

void DosConsole::install(Dos& dos) {
    functions_ = dos.add_functions({
        {0x02,
         [this](Regs& r) {
             write(r.dl());
             r.set_al(r.dl());
         }},
        {0x06, [this](Regs& r) { direct_io(r); }},
        {0x07, [this](Regs& r) { input_no_echo(r, false); }},
        {0x08, [this](Regs& r) { input_no_echo(r, true); }},
        {0x09, [this](Regs& r) { print_string(r); }},
        {0x0A, [this](Regs& r) { buffered_input(r); }},
    });
}

void DosConsole::write(uint8_t c) {
    if (sink_) return sink_(c);
    // The record is halved rather than trimmed byte by byte, so the erase is rare: at 65536 bytes
    // the oldest 32768 go, and the new byte makes 32769.
    if (recorded_.size() >= kRecordLimit)
        recorded_.erase(recorded_.begin(), recorded_.begin() + kRecordLimit / 2);
    recorded_.push_back(c);
}

std::optional<uint16_t> DosConsole::peek_key() {
    Regs r;
    r.set_ah(0x01);
    r.set_zero(true);
    machine_.int86(kKeyboardInterrupt, r);
    if (r.zero()) return std::nullopt;
    return r.ax;
}

uint16_t DosConsole::take_key() {
    Regs r;
    r.set_ah(0x00);
    machine_.int86(kKeyboardInterrupt, r);
    return r.ax;
}

uint8_t DosConsole::split_extended(uint16_t key) {
    if (!is_extended(key)) return uint8_t(key);
    // Key 4800h returns 0 now and leaves 48h, which the next single-key read hands out before it
    // looks at the keyboard.
    pending_scan_ = uint8_t(key >> 8);
    return 0;
}

// DL = FFh reads without waiting (ZF set and AL = 0 when no key waits); else DL is written.
void DosConsole::direct_io(Regs& regs) {
    if (regs.dl() != 0xFF) {
        write(regs.dl());
        regs.set_al(regs.dl());
        return;
    }
    if (pending_scan_) {
        regs.set_al(*pending_scan_);
        pending_scan_.reset();
        regs.set_zero(false);
        return;
    }
    if (!peek_key()) {
        regs.set_al(0);
        regs.set_zero(true);
        return;
    }
    regs.set_al(split_extended(take_key()));
    regs.set_zero(false);
}

// 08h ends the program on Ctrl-C through INT 23h, unless a handler there returns. A work
// space never gets here: input that waits is refused to it.
void DosConsole::input_no_echo(Regs& regs, bool check_break) {
    for (;;) {
        // A scan code is returned before the break test, so key 0300h gives 0 and then 03h without
        // counting as Ctrl-C.
        if (pending_scan_) {
            regs.set_al(*pending_scan_);
            pending_scan_.reset();
            return;
        }
        const uint8_t c = split_extended(take_key());
        const bool is_break = check_break && c == kCtrlC && !pending_scan_;
        if (!is_break) {
            regs.set_al(c);
            return;
        }
        // With only a bare IRET at INT 23h nothing handles the break, so the program ends. Any
        // other handler is run, and if it returns, the Ctrl-C is dropped and the loop waits for
        // another key.
        if (machine_.is_bare_iret(machine_.vector(kBreakInterrupt))) throw DosTerminated{0, true};
        Regs r;
        machine_.int86(kBreakInterrupt, r);
    }
}

void DosConsole::print_string(Regs& regs) {
    // The offset wraps within DS, and the count stops a string without "$" after one full segment.
    for (uint32_t i = 0; i < 0x10000; ++i) {
        const uint8_t c = machine_.memory().read8(linear(regs.ds, uint16_t(regs.dx + i)));
        if (c == '$') break;
        write(c);
    }
    regs.set_al('$');
}

// DS:DX: byte 0 the room including Enter, byte 1 receives the count, then the characters
// and the CR.
void DosConsole::buffered_input(Regs& regs) {
    Memory& mem = machine_.memory();
    const uint8_t room = mem.read8(linear(regs.ds, regs.dx));
    if (room == 0) return;
    // The room byte counts the CR: 80 allows 79 characters, and 1 allows none but still waits for
    // Enter. The stored count leaves the CR out.
    const std::string line = read_line(room - 1u);
    mem.write8(linear(regs.ds, uint16_t(regs.dx + 1)), uint8_t(line.size()));
    for (size_t i = 0; i < line.size(); ++i)
        mem.write8(linear(regs.ds, uint16_t(regs.dx + 2 + i)), uint8_t(line[i]));
    mem.write8(linear(regs.ds, uint16_t(regs.dx + 2 + line.size())), kCr);
}

// Enter ends; Backspace takes the last character back; ESC takes them all back. Ctrl-C and
// the other control and extended keys are taken and do nothing: the input never ends the
// program. A character that does not fit rings the bell.
std::string DosConsole::read_line(size_t max_chars) {
    std::string line;
    for (;;) {
        const uint16_t key = take_key();
        const uint8_t c = uint8_t(key);
        if (is_extended(key)) continue;
        if (c == kCr) {
            echo(kCr);
            return line;
        }
        if (c == kBackspace || c == kDel) {
            if (!line.empty()) {
                line.pop_back();
                erase_back();
            }
        } else if (c == kEsc) {
            while (!line.empty()) {
                line.pop_back();
                erase_back();
            }
        } else if (c < 0x20) {
            continue;
        } else if (line.size() < max_chars) {
            line += char(c);
            echo(c);
        } else {
            write(kBel);
        }
    }
}

uint16_t DosConsole::read_input(uint8_t* out, uint16_t count) {
    if (count == 0) return 0;
    if (input_line_.empty()) {
        // Typing "abc" gives five bytes: a read of 2 takes "ab", and the next gets "c" CR LF
        // without waiting for a key. An empty line still yields CR LF, so 0 comes back only for a
        // count of 0.
        input_line_ = read_line(kInputLineMax) + "\r\n";
        echo(kLf);
    }
    const uint16_t n = uint16_t(std::min<size_t>(count, input_line_.size()));
    std::copy_n(input_line_.begin(), n, out);
    input_line_.erase(0, n);
    return n;
}

// Like the BIOS teletype, but the page never scrolls: the last row is as far as it goes.
void DosConsole::echo(uint8_t c) {
    const Segment bda(machine_.memory(), kBiosDataSegment);
    const uint8_t page = bda.u8(kBdaActivePage) & 7;
    uint8_t column = bda.u8(uint16_t(kBdaCursorPositions + 2 * page));
    uint8_t row = bda.u8(uint16_t(kBdaCursorPositions + 2 * page + 1));
    if (c == kCr) {
        column = 0;
    } else if (c == kLf) {
        row = uint8_t(std::min(row + 1, kRows - 1));
    } else {
        const Segment video(machine_.memory(), uint16_t(kTextSegment + kTextPageParagraphs * page));
        // Only the character byte of the two-byte cell is set, so its colour stays; row 0, column
        // 5 is offset 10.
        if (row < kRows && column < kColumns) video.set_u8(uint16_t((row * kColumns + column) * 2), c);
        if (++column >= kColumns) {
            column = 0;
            row = uint8_t(std::min(row + 1, kRows - 1));
        }
    }
    set_cursor(page, row, column);
}

void DosConsole::erase_back() {
    const Segment bda(machine_.memory(), kBiosDataSegment);
    const uint8_t page = bda.u8(kBdaActivePage) & 7;
    uint8_t column = bda.u8(uint16_t(kBdaCursorPositions + 2 * page));
    uint8_t row = bda.u8(uint16_t(kBdaCursorPositions + 2 * page + 1));
    // Steps back over a line wrap; at the top left corner the cursor stays and that cell is
    // blanked.
    if (column > 0) {
        --column;
    } else if (row > 0) {
        --row;
        column = kColumns - 1;
    }
    set_cursor(page, row, column);
    const Segment video(machine_.memory(), uint16_t(kTextSegment + kTextPageParagraphs * page));
    if (row < kRows && column < kColumns) video.set_u8(uint16_t((row * kColumns + column) * 2), ' ');
}

// Going through INT 10h lets the BIOS store the position in its data area, where the next echo
// reads it.
void DosConsole::set_cursor(uint8_t page, uint8_t row, uint8_t column) {
    Regs r;
    r.set_ah(0x02);
    r.set_bh(page);
    r.set_dh(row);
    r.set_dl(column);
    machine_.int86(kVideoInterrupt, r);
}

}  // namespace pc
