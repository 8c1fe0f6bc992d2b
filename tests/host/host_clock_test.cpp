#include "host/host_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int64_t kMs = 1'000'000;

struct Pipe {
    std::array<int, 2> fd{-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd.data()), 0); }
    ~Pipe() {
        for (int f : fd) close(f);
    }
    void put() { EXPECT_EQ(write(fd[1], "x", 1), 1); }
    void take() {
        char c;
        EXPECT_EQ(read(fd[0], &c, 1), 1);
    }
};

TEST(HostClock, SetsTheTimerSlackToOneNanosecond) {
    host::HostClock clock;
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 1);
}

TEST(HostClock, WaitsUntilTheDeadlineWithAndWithoutWakeDescriptors) {
    host::HostClock clock;
    Pipe idle;
    const std::array<int, 1> fds{idle.fd[0]};
    for (bool with_fds : {false, true}) {
        const int64_t deadline = clock.now_ns() + 3 * kMs;
        if (with_fds) {
            clock.wait_until(deadline, fds);
        } else {
            clock.wait_until(deadline, {});
        }
        EXPECT_GE(clock.now_ns(), deadline) << with_fds;
    }
    const int64_t before = clock.now_ns();
    clock.wait_until(before - kMs, {});  // a deadline passed already returns at once
    EXPECT_GE(clock.now_ns(), before);
}

TEST(HostClock, AReadableDescriptorEndsTheWaitEarly) {
    host::HostClock clock;
    Pipe input;
    const std::array<int, 1> fds{input.fd[0]};
    input.put();
    const int64_t start = clock.now_ns();
    clock.wait_until(start + 60'000 * kMs, fds);
    EXPECT_LT(clock.now_ns() - start, 30'000 * kMs);
}

// A wait ended by input leaves its timer armed; the next wait must still last to its own
// deadline.
TEST(HostClock, AnEarlyWakeLeavesNothingBehindForTheNextWait) {
    host::HostClock clock;
    Pipe input;
    const std::array<int, 1> fds{input.fd[0]};
    input.put();
    clock.wait_until(clock.now_ns() + 2 * kMs, fds);
    input.take();
    usleep(5'000);  // the first timer's deadline passes meanwhile
    const int64_t deadline = clock.now_ns() + 10 * kMs;
    clock.wait_until(deadline, fds);
    EXPECT_GE(clock.now_ns(), deadline);
}

// One ppoll says which descriptors ended the wait, and a look without waiting says which
// are ready now.
TEST(HostClock, ReportsWhichDescriptorsWereReady) {
    host::HostClock clock;
    Pipe quiet, busy;
    const std::array<int, 2> fds{quiet.fd[0], busy.fd[0]};
    std::array<uint8_t, 2> ready{1, 1};
    clock.check_ready(fds, ready);
    EXPECT_EQ(ready, (std::array<uint8_t, 2>{0, 0}));

    busy.put();
    const int64_t start = clock.now_ns();
    clock.wait_until_ready(start + 60'000 * kMs, fds, ready);
    EXPECT_LT(clock.now_ns() - start, 30'000 * kMs);
    EXPECT_EQ(ready, (std::array<uint8_t, 2>{0, 1}));
    clock.check_ready(fds, ready);
    EXPECT_EQ(ready, (std::array<uint8_t, 2>{0, 1})) << "still unread";

    busy.take();
    const int64_t deadline = clock.now_ns() + 3 * kMs;
    clock.wait_until_ready(deadline, fds, ready);
    EXPECT_GE(clock.now_ns(), deadline);
    EXPECT_EQ(ready, (std::array<uint8_t, 2>{0, 0}));
}

// The set waited on is kept between waits: what it reports must follow the descriptors as
// the caller lists them now, when one comes, goes, repeats, or cannot be watched by epoll.
TEST(HostClock, ReadinessFollowsTheListAsItChanges) {
    host::HostClock clock;
    Pipe a, b, c;
    b.put();
    c.put();
    struct Case {
        const char* what;
        std::vector<int> fds;
        std::vector<uint8_t> ready;
    };
    const int file = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);  // always readable to poll
    ASSERT_GE(file, 0);
    const std::vector<Case> cases = {
        {"first set", {a.fd[0], b.fd[0]}, {0, 1}},
        {"one more", {a.fd[0], b.fd[0], c.fd[0]}, {0, 1, 1}},
        {"one gone, order changed", {c.fd[0], a.fd[0]}, {1, 0}},
        {"listed twice", {b.fd[0], a.fd[0], b.fd[0]}, {1, 0, 1}},
        {"a regular file", {a.fd[0], file}, {0, 1}},
        {"back to pipes only", {a.fd[0], c.fd[0]}, {0, 1}},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> ready(k.fds.size(), 9);
        clock.check_ready(k.fds, ready);
        EXPECT_EQ(ready, k.ready) << k.what;
        ready.assign(k.fds.size(), 9);
        clock.wait_until_ready(clock.now_ns() + 60'000 * kMs, k.fds, ready);
        EXPECT_EQ(ready, k.ready) << k.what << " (waiting)";
    }
    ::close(file);
}

}  // namespace
