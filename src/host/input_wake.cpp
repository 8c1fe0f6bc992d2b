/*
 * Pairs an eventfd with a count of notifications, so that clear() makes no system call when
 * nothing new came.
 */
#include "host/input_wake.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace host {

InputWake::InputWake() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

InputWake::~InputWake() {
    if (fd_ >= 0) ::close(fd_);
}

void InputWake::notify() {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
    wakes_.fetch_add(1, std::memory_order_release);
}

void InputWake::clear() {
    const uint32_t wakes = wakes_.load(std::memory_order_acquire);
    if (wakes == wakes_seen_) return;
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(fd_, &count, sizeof count);
    // Keeps the count loaded before the read: a notify in between costs at most one extra
    // nonblocking read later.
    wakes_seen_ = wakes;
}

}  // namespace host
