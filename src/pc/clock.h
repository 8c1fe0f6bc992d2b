#pragma once
// Time source of the emulated PC: the host's monotonic clock, or a fake clock for tests.

#include <algorithm>
#include <cstdint>
#include <span>

namespace pc {

class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds on a monotonic scale.
    virtual int64_t now_ns() = 0;
    // Returns at the absolute deadline, or earlier when one of the file descriptors becomes
    // readable. A fake clock moves its time to the deadline and returns at once.
    virtual void wait_until(int64_t deadline_ns, std::span<const int> wake_fds) = 0;
    // Like wait_until, and says which descriptors were readable (or hung up, or in error) when
    // it returned: ready[i] for wake_fds[i]. A clock that cannot tell reports every one, so
    // that their owners look for themselves.
    virtual void wait_until_ready(int64_t deadline_ns, std::span<const int> wake_fds,
                                  std::span<uint8_t> ready) {
        wait_until(deadline_ns, wake_fds);
        std::fill(ready.begin(), ready.end(), uint8_t(1));
    }
    // Which descriptors are ready now, without waiting, reported as wait_until_ready does.
    virtual void check_ready(std::span<const int>, std::span<uint8_t> ready) {
        std::fill(ready.begin(), ready.end(), uint8_t(1));
    }
};

// A clock that moves only when told (and when the machine waits on it).
class FakeClock final : public Clock {
public:
    explicit FakeClock(int64_t start_ns = 0) : now_(start_ns) {}
    int64_t now_ns() override { return now_; }
    void wait_until(int64_t deadline_ns, std::span<const int>) override {
        if (deadline_ns > now_) now_ = deadline_ns;
        ++waits_;
    }
    void advance_ns(int64_t ns) { now_ += ns; }
    void set_ns(int64_t ns) { now_ = ns; }
    int waits() const { return waits_; }

private:
    int64_t now_;
    int waits_ = 0;
};

}  // namespace pc
