#pragma once
// While the full-screen front end runs, standard error goes to a log file, so that no library
// writes over the screen; when the terminal is the user's again, what was logged is copied to
// the real standard error. The file stays, so the messages outlive even a crash.

#include <sys/types.h>

#include <atomic>
#include <string>
#include <string_view>

namespace host {

class ErrorLog {
public:
    // A log that is cut back when it starts larger than this.
    static constexpr off_t kMaxBytes = 1 << 20;

    // Sends standard error to `<name>.log` in the state directory, made if need be, or else
    // to a new temporary file; when neither can be opened, standard error stays as it is.
    explicit ErrorLog(std::string_view name);
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // Puts standard error back and copies to it what was logged since the start; once.
    void finish();
    // The same from a signal handler: only async-signal-safe calls, nothing closed.
    void finish_in_signal();

    // The file standard error goes to; empty when it was left as it was.
    const std::string& path() const { return path_; }

private:
    bool open_in(const std::string& directory, std::string_view name);
    bool open_temporary(std::string_view name);
    bool take_over(int fd, std::string path);
    bool give_back();

    int log_fd_ = -1;
    int saved_stderr_ = -1;
    off_t start_ = 0;
    std::string path_;
    std::atomic<bool> finished_{false};
};

}  // namespace host
