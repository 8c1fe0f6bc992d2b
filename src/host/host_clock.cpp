#include "host/host_clock.h"

#include <cerrno>
#include <ctime>

#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace host {

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

timespec to_timespec(int64_t ns) {
    return timespec{time_t(ns / kNsPerSecond), long(ns % kNsPerSecond)};
}

}  // namespace

HostClock::HostClock() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
}

HostClock::~HostClock() {
    if (timer_fd_ >= 0) close(timer_fd_);
}

int64_t HostClock::now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * kNsPerSecond + ts.tv_nsec;
}

void HostClock::wait_until(int64_t deadline_ns, std::span<const int> wake_fds) {
    if (deadline_ns <= now_ns()) return;
    if (wake_fds.empty()) {
        sleep_until(deadline_ns);
    } else {
        poll_until(deadline_ns, wake_fds);
    }
}

// An interrupted sleep returns, so that the caller can look at what the signal changed.
void HostClock::sleep_until(int64_t deadline_ns) {
    const timespec at = to_timespec(deadline_ns);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

void HostClock::poll_until(int64_t deadline_ns, std::span<const int> wake_fds) {
    poll_fds_.clear();
    for (int fd : wake_fds) poll_fds_.push_back({fd, POLLIN, 0});
    bool timer_armed = false;
    if (timer_fd_ >= 0) {
        // Setting the timer also clears an expiry left over from an earlier wait.
        const itimerspec setting{{0, 0}, to_timespec(deadline_ns)};
        timer_armed = timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
        if (timer_armed) poll_fds_.push_back({timer_fd_, POLLIN, 0});
    }
    timespec relative{};
    if (!timer_armed) {
        const int64_t left = deadline_ns - now_ns();
        if (left <= 0) return;
        relative = to_timespec(left);
    }
    ppoll(poll_fds_.data(), poll_fds_.size(), timer_armed ? nullptr : &relative, nullptr);
}

}  // namespace host
