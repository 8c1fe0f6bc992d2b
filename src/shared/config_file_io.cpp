// Reading and rewriting the ConfigBlock area of a program file on disk. Only the headers,
// the section tables and the 256 bytes themselves are read; the write touches nothing else.

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/config_file.h"

namespace zun {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, so that a failing close is reported.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string os_error(const std::string& what) {
    return errno != 0 ? what + ": " + std::strerror(errno) : what;
}

// Whole transfers, retried after interrupted or partial calls.
size_t pread_all(int fd, uint64_t off, std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(fd, out.data() + done, out.size() - done, off_t(off + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool pwrite_all(int fd, uint64_t off, std::span<const uint8_t> in) {
    size_t done = 0;
    while (done < in.size()) {
        ssize_t n = ::pwrite(fd, in.data() + done, in.size() - done, off_t(off + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Opens a regular file and finds its area. O_NONBLOCK keeps a FIFO given by mistake from
// hanging the open.
ConfigArea open_and_find(const std::filesystem::path& path, int flags, Fd& fd) {
    fd.reset(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return {0, os_error("cannot open " + path.string())};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {0, os_error("cannot examine " + path.string())};
    if (!S_ISREG(st.st_mode)) return {0, path.string() + ": not a regular file"};
    int raw = fd.get();
    FileReader read = [raw](uint64_t off, std::span<uint8_t> out) { return pread_all(raw, off, out); };
    ConfigArea area = find_config_area(uint64_t(st.st_size), read);
    if (!area.ok()) area.error = path.string() + ": " + area.error;
    return area;
}

}  // namespace

ConfigRead read_config_file(const std::filesystem::path& path) {
    Fd fd{-1};
    ConfigArea area = open_and_find(path, O_RDONLY, fd);
    ConfigRead r;
    r.offset = area.offset;
    r.error = area.error;
    errno = 0;
    if (r.ok() && pread_all(fd.get(), area.offset, r.image) != kConfigBlockSize)
        r.error = os_error("cannot read " + path.string());
    return r;
}

std::string write_config_file(const std::filesystem::path& path, const ConfigImage& image) {
    Fd fd{-1};
    ConfigArea area = open_and_find(path, O_RDWR, fd);
    if (!area.ok()) return area.error;
    errno = 0;
    if (!pwrite_all(fd.get(), area.offset, image)) return os_error("cannot write " + path.string());
    if (!fd.close()) return os_error("cannot write " + path.string());
    return {};
}

}  // namespace zun
