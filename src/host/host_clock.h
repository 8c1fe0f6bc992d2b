#pragma once
// The host's monotonic clock. Waits sleep to absolute deadlines, so that the time spent
// before and after a wait does not push the next tick back, and never spin; a wait on
// descriptors is one call, its timeout taken from the deadline just before the call: an
// epoll wait on a set kept from wait to wait (a poll of a terminal costs more than the
// wait itself), or a ppoll where the kernel or a descriptor does not allow epoll.

#include <cstdint>
#include <span>
#include <vector>

#include <poll.h>

#include "pc/clock.h"

namespace host {

// The host's monotonic clock in nanoseconds, which every thread of the program may read.
int64_t monotonic_ns();

class HostClock final : public pc::Clock {
public:
    // Sets the calling thread's timer slack to 1 ns: the default 50 us would be added to
    // every wake-up of a 1.7 ms timer. The clock must be waited on from that thread.
    HostClock();
    HostClock(const HostClock&) = delete;
    HostClock& operator=(const HostClock&) = delete;

    int64_t now_ns() override;
    ~HostClock() override;

    // Returns at the deadline, when one of `wake_fds` becomes readable (or reports an error
    // or hang-up), or when a signal arrives. A descriptor must leave `wake_fds` before it is
    // closed: the kept set would not see a new file that takes its number.
    void wait_until(int64_t deadline_ns, std::span<const int> wake_fds) override;
    void wait_until_ready(int64_t deadline_ns, std::span<const int> wake_fds,
                          std::span<uint8_t> ready) override;
    void check_ready(std::span<const int> wake_fds, std::span<uint8_t> ready) override;

private:
    void sleep_until(int64_t deadline_ns);
    // Waits at most `timeout_ns` (0: only looks) and notes what the wait reported in `ready`.
    void poll_for(int64_t timeout_ns, std::span<const int> wake_fds, std::span<uint8_t> ready);
    void ppoll_for(int64_t timeout_ns, std::span<const int> wake_fds, std::span<uint8_t> ready);
    // Whether the kept epoll set watches exactly `wake_fds`, rebuilt when they changed.
    bool epoll_set_for(std::span<const int> wake_fds);

    std::vector<struct pollfd> poll_fds_;
    int epoll_fd_ = -1;
    bool epoll_works_ = true;        // false once the kernel refused epoll_pwait2
    bool epoll_set_usable_ = false;  // whether every one of epoll_watched_ could be added
    std::vector<int> epoll_watched_;
};

}  // namespace host
