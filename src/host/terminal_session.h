#pragma once
// The terminal while the program runs: curses started in raw mode with no echo, mouse
// tracking on, a terminal smaller than the text page asked to grow, and everything put back
// on every way out: destruction, exit(), SIGINT, SIGTERM, SIGHUP, and fatal signals
// (restored, then raised again so the process still dies of them). One session at a time.

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "host/error_log.h"
#include "host/terminal_curses_sink.h"
#include "host/terminal_resize.h"

namespace host {

class TerminalSession {
public:
    // Takes over the terminal on standard input and output; nullptr when they are not both
    // a terminal or curses cannot drive it (no description for TERM). Without a session
    // there is no screen and no mouse. Calls
    // setlocale(LC_ALL, "") first so that wide characters reach the terminal. While the
    // session runs, standard error goes to the error log `log_name` (ErrorLog), shown when
    // the terminal is restored.
    static std::unique_ptr<TerminalSession> open(std::string_view log_name);

    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Restores the terminal now; later calls and the destructor do nothing more.
    void close();

    TerminalCursesSink& sink() { return *sink_; }
    // The descriptor keys and mouse reports arrive on.
    int input_fd() const { return 0; }
    // Readable after the terminal was resized; take_resize() empties it.
    int resize_fd() const { return resize_pipe_[0]; }
    // Whether the terminal was resized since the last call; if so curses has taken the
    // new size, and the renderer should be invalidated.
    bool take_resize();
    // Whether the terminal reports the mouse (and tracking was switched on).
    bool mouse_offered() const { return mouse_; }

    // Restores from a signal handler: only async-signal-safe calls.
    void restore_in_signal() const;

private:
    TerminalSession() = default;
    bool start(std::string_view log_name);
    void install_signal_handlers();
    void remove_signal_handlers();
    void build_restore_bytes();

    void* screen_ = nullptr;  // the curses SCREEN
    std::unique_ptr<TerminalCursesSink> sink_;
    termios saved_termios_{};
    int resize_pipe_[2] = {-1, -1};
    bool mouse_ = false;
    bool closed_ = false;
    // Written to the terminal on the way out: mouse tracking off, colours and cursor back,
    // the terminal's own screen back.
    std::string restore_bytes_;
    TerminalResize size_request_;
    std::unique_ptr<ErrorLog> log_;
    struct SavedActions;
    std::unique_ptr<SavedActions> saved_actions_;
};

}  // namespace host
