/*
 * Swaps descriptor 2 for a log file and later swaps it back, replaying what was written in
 * between. The constructor tries the state directory, then a temporary file; both ways end in
 * take_over, which keeps the old descriptor and the offset where this run's text begins. finish
 * and finish_in_signal share give_back, whose atomic flag lets one call do the replay.
 */
#include "host/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/fd_write.h"
#include "host/state_directory.h"

namespace host {

ErrorLog::ErrorLog(std::string_view name) {
    const std::string directory = state_directory();
    if (!directory.empty() && open_in(directory, name)) return;
    open_temporary(name);
}

ErrorLog::~ErrorLog() { finish(); }

bool ErrorLog::open_in(const std::string& directory, std::string_view name) {
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    std::string path = directory + "/" + std::string(name) + ".log";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > kMaxBytes && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    return take_over(fd, std::move(path));
}

// Kept after the run like the log itself: the messages must survive whatever ends the run.
bool ErrorLog::open_temporary(std::string_view name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/" + std::string(name) + "-XXXXXX.log";
    // The 4 is the length of ".log", which mkostemps skips to find the X's it replaces in path's
    // own buffer.
    const int fd = ::mkostemps(path.data(), 4, O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    return take_over(fd, std::move(path));
}

bool ErrorLog::take_over(int fd, std::string path) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // Asking for 3 or higher keeps the copy off descriptors 0 to 2 even when one of them is
    // closed.
    const int saved = end < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    std::fflush(stderr);
    if (saved < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        ::close(fd);
        return false;
    }
    log_fd_ = fd;
    saved_stderr_ = saved;
    start_ = end;
    path_ = std::move(path);
    return true;
}

bool ErrorLog::give_back() {
    if (log_fd_ < 0 || finished_.exchange(true)) return false;
    ::dup2(saved_stderr_, STDERR_FILENO);
    char buffer[4096];
    // With start_ at 500 and 5000 bytes logged, reads at 500 and 4596 return 4096 and 904 bytes;
    // the read at 5500 returns 0 and ends the loop.
    for (off_t at = start_;;) {
        const ssize_t n = ::pread(log_fd_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        write_all(STDERR_FILENO, std::string_view(buffer, size_t(n)));
        at += n;
    }
    return true;
}

void ErrorLog::finish() {
    // Must come before give_back, while descriptor 2 is still the log, so that buffered text is in
    // the file when it is copied.
    std::fflush(stderr);
    if (!give_back()) return;
    ::close(saved_stderr_);
    ::close(log_fd_);
    saved_stderr_ = log_fd_ = -1;
}

void ErrorLog::finish_in_signal() { give_back(); }

}  // namespace host
