#pragma once
// The host's monotonic clock. Waits sleep to absolute deadlines, so that the time spent
// before and after a wait does not push the next tick back, and never spin; a wait on
// descriptors is one ppoll, its timeout taken from the deadline just before the call.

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
    HostClock(const HostClock&) = delete;
    HostClock& operator=(const HostClock&) = delete;

    int64_t now_ns() override;
    // Returns at the deadline, when one of `wake_fds` becomes readable (or reports an error
    // or hang-up), or when a signal arrives.
    void wait_until(int64_t deadline_ns, std::span<const int> wake_fds) override;
    void wait_until_ready(int64_t deadline_ns, std::span<const int> wake_fds,
                          std::span<uint8_t> ready) override;
    void check_ready(std::span<const int> wake_fds, std::span<uint8_t> ready) override;

private:
    void sleep_until(int64_t deadline_ns);
    // Waits at most `timeout_ns` (0: only looks) and notes what ppoll reported in `ready`.
    void poll_for(int64_t timeout_ns, std::span<const int> wake_fds, std::span<uint8_t> ready);

    std::vector<struct pollfd> poll_fds_;
    std::vector<uint8_t> unreported_;  // what a wait_until found, which nobody asked for
};

}  // namespace host
