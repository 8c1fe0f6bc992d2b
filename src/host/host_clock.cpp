/*
 * Turns an absolute deadline into a kernel wait: a plain sleep when there are no descriptors, else
 * a wait with a relative timeout through poll_for. That one uses epoll on the set epoll_set_for
 * keeps, and falls back to ppoll_for when the set or the kernel call is unusable. Both paths mark
 * results in `ready` by position in `wake_fds`; the public methods zero it first, so a timeout,
 * signal or error reads as nothing ready.
 */
#include "host/host_clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

#include <sys/epoll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace host {

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

// Needs ns >= 0, since a negative remainder is no valid tv_nsec; 1'500'000'000 gives 1 s and
// 500'000'000 ns.
timespec to_timespec(int64_t ns) { return timespec{time_t(ns / kNsPerSecond), long(ns % kNsPerSecond)}; }

}  // namespace

HostClock::HostClock() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

HostClock::~HostClock() {
    if (epoll_fd_ >= 0) ::close(epoll_fd_);
}

int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * kNsPerSecond + ts.tv_nsec;
}

int64_t HostClock::now_ns() { return monotonic_ns(); }

void HostClock::wait_until(int64_t deadline_ns, std::span<const int> wake_fds) {
    wait_until_ready(deadline_ns, wake_fds, {});
}

void HostClock::wait_until_ready(int64_t deadline_ns, std::span<const int> wake_fds,
                                 std::span<uint8_t> ready) {
    std::fill(ready.begin(), ready.end(), uint8_t(0));
    const int64_t left = deadline_ns - now_ns();
    // A deadline already passed returns without looking at the descriptors; check_ready looks
    // without waiting.
    if (left <= 0) return;
    if (wake_fds.empty()) {
        sleep_until(deadline_ns);
        return;
    }
    poll_for(left, wake_fds, ready);
}

void HostClock::check_ready(std::span<const int> wake_fds, std::span<uint8_t> ready) {
    std::fill(ready.begin(), ready.end(), uint8_t(0));
    if (!wake_fds.empty()) poll_for(0, wake_fds, ready);
}

// An interrupted sleep returns, so that the caller can look at what the signal changed.
void HostClock::sleep_until(int64_t deadline_ns) {
    const timespec at = to_timespec(deadline_ns);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

void HostClock::poll_for(int64_t timeout_ns, std::span<const int> wake_fds, std::span<uint8_t> ready) {
    if (!epoll_works_ || !epoll_set_for(wake_fds)) return ppoll_for(timeout_ns, wake_fds, ready);
    // At most 16 events come back a call; the set is level-triggered, so the others stay pending
    // for a later wait.
    std::array<epoll_event, 16> events{};
    const timespec timeout = to_timespec(timeout_ns);
    const int n = epoll_pwait2(epoll_fd_, events.data(), int(events.size()), &timeout, nullptr);
    if (n < 0 && errno == ENOSYS) {
        // Stays false for the clock's life; the refused call has not slept, so ppoll gets the
        // whole timeout.
        epoll_works_ = false;
        return ppoll_for(timeout_ns, wake_fds, ready);
    }
    for (int k = 0; k < n; ++k) {
        if (!(events[size_t(k)].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) continue;
        // A descriptor listed twice is in the set once and reported for both.
        const int fd = wake_fds[events[size_t(k)].data.u32];
        for (size_t i = 0; i < wake_fds.size() && i < ready.size(); ++i)
            if (wake_fds[i] == fd) ready[i] = 1;
    }
}

bool HostClock::epoll_set_for(std::span<const int> wake_fds) {
    // Order counts, since events carry positions: {7, 5} after {5, 7} rebuilds. An unusable set is
    // remembered too, so the same list goes straight to ppoll.
    if (epoll_fd_ >= 0 &&
        std::equal(wake_fds.begin(), wake_fds.end(), epoll_watched_.begin(), epoll_watched_.end()))
        return epoll_set_usable_;
    // A new set, rather than removals, since a descriptor that left may be closed already.
    if (epoll_fd_ >= 0) ::close(epoll_fd_);
    epoll_fd_ = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_watched_.assign(wake_fds.begin(), wake_fds.end());
    epoll_set_usable_ = epoll_fd_ >= 0;
    for (size_t i = 0; i < wake_fds.size() && epoll_set_usable_; ++i) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        // The position, which poll_for maps back through `wake_fds`. With {5, 7, 5} the second 5
        // meets EEXIST, and an event at position 0 marks ready[0] and ready[2].
        ev.data.u32 = uint32_t(i);
        // A regular file cannot be watched (EPERM): poll treats it as always readable.
        if (::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fds[i], &ev) != 0 && errno != EEXIST)
            epoll_set_usable_ = false;
    }
    return epoll_set_usable_;
}

void HostClock::ppoll_for(int64_t timeout_ns, std::span<const int> wake_fds, std::span<uint8_t> ready) {
    poll_fds_.clear();
    for (int fd : wake_fds) poll_fds_.push_back({fd, POLLIN, 0});
    const timespec timeout = to_timespec(timeout_ns);
    if (ppoll(poll_fds_.data(), poll_fds_.size(), &timeout, nullptr) <= 0) return;
    for (size_t i = 0; i < poll_fds_.size() && i < ready.size(); ++i)
        ready[i] = (poll_fds_[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace host
