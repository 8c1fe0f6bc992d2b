#pragma once
// The terminal for a program that prints line by line on the terminal's own screen, as a DOS
// program's console output stays in the window: keys arrive one by one, unechoed, with
// Ctrl-C as a key of its own; output goes straight on. The terminal's mode is put back on
// every way out (destruction, exit(), ending signals) and while another program has it.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class LineTerminal {
public:
    // Takes over standard input when it is a terminal; else keys are read as they come and
    // nothing is changed. One at a time.
    static std::unique_ptr<LineTerminal> open();
    ~LineTerminal();
    LineTerminal(const LineTerminal&) = delete;
    LineTerminal& operator=(const LineTerminal&) = delete;

    int input_fd() const { return 0; }
    // Gives the terminal back as it was (for a program started meanwhile) and takes it again.
    void suspend();
    void resume();
    // Writes a byte of the PC's console: control characters act, the others are code page
    // 437 glyphs.
    void write_console(uint8_t c) const;

    // Restores from a signal handler: only async-signal-safe calls.
    void restore_in_signal() const;

private:
    LineTerminal() = default;

    bool is_tty_ = false;
    termios saved_{};
    termios keys_{};
};

// The bytes that show a console byte on a UTF-8 terminal.
std::string console_bytes(uint8_t c);

}  // namespace host
