#pragma once
// The DOS console: character output to the host's console sink, keyboard input through
// the BIOS keyboard (INT 16h), and line input echoed at the cursor of the active text page
// through the BIOS cursor (INT 10h). Waits for keys sleep at poll points.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/registration.h"

namespace pc {

class DosConsole {
public:
    // An empty sink keeps the output in recorded().
    DosConsole(Machine& machine, std::function<void(uint8_t)> sink);
    DosConsole(const DosConsole&) = delete;
    DosConsole& operator=(const DosConsole&) = delete;

    // Answers 02h, 06h, 07h, 08h, 09h and 0Ah in `dos` for as long as it lives; throws
    // std::invalid_argument when one of them is answered already.
    void install(Dos& dos);

    void write(uint8_t c);
    // The last bytes written when there is no sink (at most kRecordLimit).
    const std::vector<uint8_t>& recorded() const { return recorded_; }
    static constexpr size_t kRecordLimit = 65536;

    // Line input as function 0Ah edits it: at most `max_chars` characters, Enter ends.
    std::string read_line(size_t max_chars);
    // Reading the standard input handle: a line and CR LF, handed out over several reads.
    uint16_t read_input(uint8_t* out, uint16_t count);

private:
    void direct_io(Regs& regs);                        // 06h
    void input_no_echo(Regs& regs, bool check_break);  // 07h, 08h
    void print_string(Regs& regs);                     // 09h
    void buffered_input(Regs& regs);                   // 0Ah

    std::optional<uint16_t> peek_key();
    uint16_t take_key();
    uint8_t split_extended(uint16_t key);  // the character; an extended key leaves its scan code
    void echo(uint8_t c);
    void erase_back();
    void set_cursor(uint8_t page, uint8_t row, uint8_t column);

    Machine& machine_;
    std::function<void(uint8_t)> sink_;
    std::vector<uint8_t> recorded_;
    std::optional<uint8_t> pending_scan_;
    std::string input_line_;  // what reads of the input handle have not taken yet
    Registration functions_;  // last: goes before what its functions use
};

}  // namespace pc
