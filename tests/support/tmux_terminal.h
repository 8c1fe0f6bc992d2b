#pragma once
// A real program in a tmux pane of 80 x 25 cells on a tmux server of its own: keys and SGR
// mouse reports are sent with send-keys, the screen is read with capture-pane.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zun::test {

inline std::string run_command(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

inline bool tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TmuxTerminal {
public:
    // Runs `command` in `directory` in a pane of 80 x `rows`; when it ends, its exit code goes
    // to a file. The program's state directory is `directory`/state/zunthesis.
    TmuxTerminal(const std::string& directory, const std::string& command, int rows = 25)
        : socket_("zun-e2e-" + std::to_string(::getpid())), exit_file_(directory + "/exit-code") {
        std::remove(exit_file_.c_str());
        const std::string script = "cd '" + directory + "' && export XDG_STATE_HOME='" + directory +
                                   "/state' && stty -g > stty-before; " + command +
                                   "; echo \\$? > exit-code.tmp; stty -g > stty-after; "
                                   "mv exit-code.tmp exit-code; sleep 600";
        tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -e TERM=xterm-256color \"" + script +
             "\"");
    }
    ~TmuxTerminal() { tmux("kill-server"); }
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    std::string tmux(const std::string& args) const {
        return run_command("tmux -L " + socket_ + " " + args + " 2>&1");
    }
    std::vector<std::string> screen() const {
        std::vector<std::string> rows;
        std::istringstream in(tmux("capture-pane -p -t 0"));
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        rows.resize(25);
        return rows;
    }
    // The screen with up to 200 lines scrolled off above it.
    std::string history() const { return tmux("capture-pane -p -S -200 -t 0"); }
    // Waits until the screen or the lines scrolled off above it hold `text`.
    bool wait_for_in_history(const std::string& text,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (history().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Waits until some row holds `text`; false after the timeout.
    bool wait_for(const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            for (const std::string& row : screen())
                if (row.find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // A press and release of a button (0 left, 2 right) on a cell, 0-based.
    void click(int column, int row, int button = 0) const {
        const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
        send_literal("\x1b[<35;" + at + "M");  // move there first
        send_literal("\x1b[<" + std::to_string(button) + ";" + at + "M");
        send_literal("\x1b[<" + std::to_string(button) + ";" + at + "m");
    }
    // The same click as one write, as a trackpad tap or a remote terminal may deliver it.
    void click_at_once(int column, int row, int button = 0) const {
        const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
        const std::string b = std::to_string(button);
        send_literal("\x1b[<35;" + at + "M\x1b[<" + b + ";" + at + "M\x1b[<" + b + ";" + at + "m");
    }
    void send_literal(const std::string& bytes) const {
        std::string quoted;
        for (char c : bytes) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        tmux("send-keys -t 0 -l '" + quoted + "'");
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    void send_key(const std::string& key) const { tmux("send-keys -t 0 " + key); }
    // The exit code once the program ended, or -1 after the timeout.
    int wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream f(exit_file_);
            int code;
            if (f >> code) return code;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    // From now on, what the program writes to the terminal is appended to `file`.
    void record_output(const std::string& file) const { tmux("pipe-pane -t 0 -O 'cat >> " + file + "'"); }
    std::string pane_size() const { return tmux("display -p -t 0 '#{pane_width} x #{pane_height}'"); }
    std::string pane_flags() const {
        return tmux("display -p -t 0 '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}'");
    }

private:
    std::string socket_;
    std::string exit_file_;
};

}  // namespace zun::test
