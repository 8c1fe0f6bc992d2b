#pragma once
// The host's monotonic clock for end-to-end runs: waits sleep in poll() on the wake
// descriptors until the deadline.

#include <poll.h>

#include <chrono>
#include <vector>

#include "pc/clock.h"

namespace zun::test {

class WallClock final : public pc::Clock {
public:
    int64_t now_ns() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void wait_until(int64_t deadline_ns, std::span<const int> wake_fds) override {
        std::vector<pollfd> fds;
        for (int fd : wake_fds) fds.push_back({fd, POLLIN, 0});
        const int64_t left = deadline_ns - now_ns();
        if (left <= 0) return;
        const timespec timeout{left / 1'000'000'000, left % 1'000'000'000};
        ::ppoll(fds.data(), fds.size(), &timeout, nullptr);
    }
};

}  // namespace zun::test
