#pragma once
// The host's monotonic clock. Waits sleep on absolute deadlines, so that the time spent
// before and after a wait does not push the next tick back, and never spin.

#include <cstdint>
#include <span>
#include <vector>

#include <poll.h>

#include "pc/clock.h"

namespace host {

class HostClock final : public pc::Clock {
public:
    // Sets the calling thread's timer slack to 1 ns: the default 50 us would be added to
    // every wake-up of a 1.7 ms timer. The clock must be waited on from that thread.
    HostClock();
    ~HostClock() override;
    HostClock(const HostClock&) = delete;
    HostClock& operator=(const HostClock&) = delete;

    int64_t now_ns() override;
    // Returns at the deadline, when one of `wake_fds` becomes readable (or reports an error
    // or hang-up), or when a signal arrives.
    void wait_until(int64_t deadline_ns, std::span<const int> wake_fds) override;

private:
    void sleep_until(int64_t deadline_ns);
    void poll_until(int64_t deadline_ns, std::span<const int> wake_fds);

    int timer_fd_ = -1;  // -1 when no timerfd could be made: ppoll's own timeout is used
    std::vector<struct pollfd> poll_fds_;
};

}  // namespace host
