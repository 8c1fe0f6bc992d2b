// Takes the terminal over through curses and gives it back on the way out. start() saves the
// terminal's settings, installs the handlers, starts curses and prepares restore_bytes_ before it
// publishes the session in g_active_session. An orderly end goes through close(), which uses
// curses; an ending signal goes through restore_in_signal(), which writes the prepared bytes
// instead, as curses must not be called from a handler. A resize signal only puts a byte in a
// pipe, which take_resize() drains later in normal context.
#define NCURSES_WIDECHAR 1
#include "host/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/fd_write.h"
#include "host/terminal_mouse_support.h"

namespace host {

namespace {

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

constexpr std::array<int, 9> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// Signal handlers and exit() cannot be handed an object, so the live session is known here.
std::atomic<TerminalSession*> g_active_session{nullptr};
std::atomic<int> g_resize_fd{-1};

void on_ending_signal(int sig) {
    // Taking the pointer out in one step means a second ending signal finds null and does not
    // restore again.
    if (TerminalSession* s = g_active_session.exchange(nullptr)) s->restore_in_signal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered once this handler returns
}

void on_resize(int) {
    // The handler may run between a failed call and the check of its errno, so the value is put
    // back.
    const int saved_errno = errno;
    const int fd = g_resize_fd.load();
    if (fd >= 0) {
        const char b = 1;
        // The write end does not block. When the pipe is full the byte is lost without harm, since
        // those already waiting announce a resize.
        [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
    }
    errno = saved_errno;
}

void at_exit() {
    if (TerminalSession* s = g_active_session.load()) s->close();
}

// The size the terminal has now; also from a signal handler.
TerminalSize terminal_size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row};
}

std::string capability(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    // tigetstr() returns null for an absent capability and -1 for a name that is no string
    // capability. Both become an empty string, so callers can append or write the result
    // unchecked.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

struct TerminalSession::SavedActions {
    std::array<struct sigaction, kEndingSignals.size()> ending{};
    struct sigaction resize {};
};

std::unique_ptr<TerminalSession> TerminalSession::open(std::string_view log_name) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    if (g_active_session.load() != nullptr) return nullptr;
    std::unique_ptr<TerminalSession> session(new TerminalSession);
    if (!session->start(log_name)) return nullptr;
    return session;
}

bool TerminalSession::start(std::string_view log_name) {
    std::setlocale(LC_ALL, "");
    if (tcgetattr(STDIN_FILENO, &saved_termios_) != 0) return false;
    // Non-blocking at both ends: the signal handler must not stall on a full pipe, and
    // take_resize() reads until the pipe is empty.
    if (pipe2(resize_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    // Ours go in before curses starts, so that curses installs none of its own.
    install_signal_handlers();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        remove_signal_handlers();
        return false;
    }
    screen_ = screen;
    log_ = std::make_unique<ErrorLog>(log_name);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // the input decoder reads the bytes itself
    intrflush(stdscr, FALSE);
    typeahead(-1);  // waiting keys must not hold back screen updates
    if (has_colors()) start_color();
    curs_set(0);
    const char* term = std::getenv("TERM");
    mouse_ = terminal_offers_mouse(term ? term : "", !capability("kmous").empty());
    sink_ = std::make_unique<TerminalCursesSink>();
    write_all(STDOUT_FILENO, size_request_.request(sink_->size()));
    erase();
    refresh();
    if (mouse_) write_all(STDOUT_FILENO, kMouseOn);
    // Looking up capabilities and building strings are not allowed in a signal handler, so the
    // bytes must be ready before the next line makes the session visible to one.
    build_restore_bytes();
    g_active_session.store(this);
    // A static initializer runs once, so opening another session after this one does not register
    // at_exit again.
    static const bool registered = std::atexit(at_exit) == 0;
    (void)registered;
    return true;
}

void TerminalSession::build_restore_bytes() {
    if (mouse_) restore_bytes_ += kMouseOff;
    restore_bytes_ += capability("sgr0");
    if (sink_->changed_terminal_colours()) restore_bytes_ += capability("oc");
    restore_bytes_ += capability("cnorm");
    // Goes last because it leaves the screen curses was using.
    restore_bytes_ += capability("rmcup");
}

void TerminalSession::install_signal_handlers() {
    saved_actions_ = std::make_unique<SavedActions>();
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        sigaction(kEndingSignals[i], &action, &saved_actions_->ending[i]);
    // Set before the SIGWINCH handler goes in, so its first run already finds the pipe.
    g_resize_fd.store(resize_pipe_[1]);
    action.sa_handler = on_resize;
    // Lets system calls interrupted by a resize resume where the system supports it; the ending
    // signals are installed without this flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &saved_actions_->resize);
}

void TerminalSession::remove_signal_handlers() {
    // Nothing is saved if the handlers were never installed or are already removed, as when
    // close() follows a start() that failed in newterm().
    if (!saved_actions_) return;
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        sigaction(kEndingSignals[i], &saved_actions_->ending[i], nullptr);
    sigaction(SIGWINCH, &saved_actions_->resize, nullptr);
    g_resize_fd.store(-1);
    saved_actions_.reset();
}

void TerminalSession::restore_in_signal() const {
    write_all(STDOUT_FILENO, restore_bytes_);
    write_all(STDOUT_FILENO, size_request_.restore(terminal_size()));
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios_);
    if (log_) log_->finish_in_signal();
}

void TerminalSession::close() {
    if (closed_) return;
    closed_ = true;
    TerminalSession* self = this;
    // From here an ending signal no longer calls restore_in_signal() on a session being taken
    // apart.
    g_active_session.compare_exchange_strong(self, nullptr);
    if (screen_ != nullptr) {
        if (mouse_) write_all(STDOUT_FILENO, kMouseOff);
        // The capability is looked up while curses still has its screen, so this comes before
        // delscreen().
        if (sink_ && sink_->changed_terminal_colours()) write_all(STDOUT_FILENO, capability("oc"));
        curs_set(1);
        endwin();
        sink_.reset();
        delscreen(static_cast<SCREEN*>(screen_));
        screen_ = nullptr;
        // Sends nothing unless the terminal still has exactly the size that was asked for.
        write_all(STDOUT_FILENO, size_request_.restore(terminal_size()));
    }
    remove_signal_handlers();
    for (int& fd : resize_pipe_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    if (log_) log_->finish();
}

TerminalSession::~TerminalSession() { close(); }

bool TerminalSession::take_resize() {
    char buffer[64];
    bool resized = false;
    while (::read(resize_pipe_[0], buffer, sizeof buffer) > 0) resized = true;
    if (!resized || screen_ == nullptr) return false;
    const TerminalSize size = terminal_size();
    // A failed size query gives 0 x 0, in which case curses keeps its old size. Several resizes
    // since the last call end in this single adjustment.
    if (size.rows > 0 && size.columns > 0) resize_term(size.rows, size.columns);
    return true;
}

}  // namespace host
