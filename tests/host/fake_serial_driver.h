#pragma once
// A serial driver for tests: the modem lines, counters and line status of a port that a
// pseudo-terminal lacks, scripted by the test; its TIOCMIWAIT blocks until the test changes
// a line, and a signal ends it as it ends the kernel's.

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "host/serial_tty_driver.h"

namespace host::test {

class FakeSerialDriver final : public SerialTtyDriver {
public:
    bool offers_wait = true;  // TIOCMIWAIT
    bool offers_lsr = true;   // TIOCSERGETLSR
    bool offers_counts = true;

    FakeSerialDriver() : change_fd_(::eventfd(0, EFD_CLOEXEC)) {}
    ~FakeSerialDriver() override { ::close(change_fd_); }

    // The inputs become `tiocm`; `moved` adds to the counters (CTS, DSR, RI, DCD).
    void change(int tiocm, std::array<int, 4> moved = {}) {
        {
            const std::lock_guard lock(mutex_);
            inputs_ = tiocm;
            for (size_t i = 0; i < 4; ++i) counts_[i] += moved[i];
        }
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(change_fd_, &one, sizeof one);
    }
    void set_transmitter_empty(bool empty) {
        const std::lock_guard lock(mutex_);
        empty_ = empty;
    }
    std::vector<int> lines_set() {
        const std::lock_guard lock(mutex_);
        return set_;
    }
    int drains() {
        const std::lock_guard lock(mutex_);
        return drains_;
    }
    int waits() {
        const std::lock_guard lock(mutex_);
        return waits_;
    }

    int set_lines(int, int tiocm) override {
        const std::lock_guard lock(mutex_);
        set_.push_back(tiocm);
        return 0;
    }
    int get_lines(int, int& tiocm) override {
        const std::lock_guard lock(mutex_);
        tiocm = inputs_ | (set_.empty() ? 0 : set_.back());
        return 0;
    }
    int get_counts(int, std::array<int, 4>& counts) override {
        if (!offers_counts) return fail(EINVAL);
        const std::lock_guard lock(mutex_);
        counts = counts_;
        return 0;
    }
    int wait_for_change(int, int) override {
        if (!offers_wait) return fail(ENOTTY);
        {
            const std::lock_guard lock(mutex_);
            ++waits_;
        }
        struct pollfd p {
            change_fd_, POLLIN, 0
        };
        if (::ppoll(&p, 1, nullptr, nullptr) < 0) return -1;  // EINTR from the signal
        uint64_t count = 0;
        [[maybe_unused]] ssize_t n = ::read(change_fd_, &count, sizeof count);
        return 0;
    }
    int transmitter_empty(int, bool& empty) override {
        if (!offers_lsr) return fail(ENOTTY);
        const std::lock_guard lock(mutex_);
        empty = empty_;
        return 0;
    }
    int drain(int) override {
        const std::lock_guard lock(mutex_);
        ++drains_;
        return 0;
    }

private:
    static int fail(int e) {
        errno = e;
        return -1;
    }

    std::mutex mutex_;
    int change_fd_;
    int inputs_ = 0;
    std::array<int, 4> counts_{};
    std::vector<int> set_;
    bool empty_ = true;
    int drains_ = 0;
    int waits_ = 0;
};

}  // namespace host::test
