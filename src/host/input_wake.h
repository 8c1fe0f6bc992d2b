#pragma once
// The descriptor that wakes a sleeping machine when a host library's thread has put MIDI
// input in a ring: that thread notifies, the program clears at its poll points. The writer
// counts after it writes, so a count not yet seen always means a write to clear, and the
// descriptor is never left readable with nothing to read; one that nothing wrote since the
// last clear is not read at all.

#include <atomic>
#include <cstdint>

namespace host {

class InputWake {
public:
    // fd() is -1 when no descriptor could be made.
    InputWake();
    ~InputWake();
    InputWake(const InputWake&) = delete;
    InputWake& operator=(const InputWake&) = delete;

    int fd() const { return fd_; }
    // On the input thread, after the input is in its ring.
    void notify();
    // On the program's thread.
    void clear();

private:
    int fd_ = -1;
    std::atomic<uint32_t> wakes_{0};
    uint32_t wakes_seen_ = 0;
};

}  // namespace host
