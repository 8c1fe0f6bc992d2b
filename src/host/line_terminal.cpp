/*
 * Switches standard input to single unechoed keys and turns console bytes into UTF-8 on standard
 * output. open saves the old mode, registers the exit and signal hooks and then applies the key
 * mode; suspend and resume swap the two modes. The hooks reach the object through g_active, which
 * they empty as they take it.
 */
#include "host/line_terminal.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>

#include "host/cp437.h"
#include "host/fd_write.h"

namespace host {

namespace {

constexpr std::array<int, 8> kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

// Signal handlers and exit() cannot be handed an object, so the live terminal is known here.
std::atomic<LineTerminal*> g_active{nullptr};

// The signal is blocked while its handler runs, so the raised one arrives on return and ends the
// process by the default action, with the status that belongs to it.
void on_ending_signal(int sig) {
    if (LineTerminal* t = g_active.exchange(nullptr)) t->restore_in_signal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void at_exit() {
    if (LineTerminal* t = g_active.exchange(nullptr)) t->restore_in_signal();
}

// Three bytes reach U+FFFF, enough for code page 437. U+2554 becomes E2h 95h 94h.
void utf8(char32_t ch, std::string& out) {
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

}  // namespace

std::string console_bytes(uint8_t c) {
    if (c < 0x20 || c == 0x7F) return std::string(1, char(c));
    std::string out;
    utf8(cp437_to_unicode(c), out);
    return out;
}

std::unique_ptr<LineTerminal> LineTerminal::open() {
    std::unique_ptr<LineTerminal> t(new LineTerminal());
    if (::isatty(0) && ::tcgetattr(0, &t->saved_) == 0) {
        t->is_tty_ = true;
        t->keys_ = t->saved_;
        t->keys_.c_lflag &= tcflag_t(~(ICANON | ECHO | ISIG | IEXTEN));
        // Without ICRNL the Enter key arrives as 0Dh, not 0Ah; without IXON Ctrl-S and Ctrl-Q
        // arrive as keys.
        t->keys_.c_iflag &= tcflag_t(~(ICRNL | INLCR | IXON));
        t->keys_.c_cc[VMIN] = 1;
        t->keys_.c_cc[VTIME] = 0;
        static const bool registered = std::atexit(at_exit) == 0;
        (void)registered;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = on_ending_signal;
        for (int sig : kEndingSignals) ::sigaction(sig, &action, nullptr);
        // Set before resume changes the mode, so a signal in between already finds the terminal to
        // restore.
        g_active = t.get();
        t->resume();
    }
    return t;
}

LineTerminal::~LineTerminal() {
    if (!is_tty_) return;
    LineTerminal* self = this;
    g_active.compare_exchange_strong(self, nullptr);
    restore_in_signal();
}

void LineTerminal::suspend() {
    if (is_tty_) ::tcsetattr(0, TCSADRAIN, &saved_);
}

void LineTerminal::resume() {
    if (is_tty_) ::tcsetattr(0, TCSADRAIN, &keys_);
}

void LineTerminal::write_console(uint8_t c) const { write_all(STDOUT_FILENO, console_bytes(c)); }

// TCSANOW does not wait for pending output, as the TCSADRAIN in suspend does.
void LineTerminal::restore_in_signal() const {
    if (is_tty_) ::tcsetattr(0, TCSANOW, &saved_);
}

}  // namespace host
