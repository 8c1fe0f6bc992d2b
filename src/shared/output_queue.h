#pragma once
// A MIDI output queue: a ring of bytes in emulated memory (which file operations borrow as a
// buffer once the queue is flushed) with a read and a write index. Empty when the indexes are
// equal, so a ring of n bytes holds n - 1.

#include <cstdint>

#include "pc/memory.h"

namespace zun {

class OutputQueue {
public:
    // `size` is a power of two; the ring is `size` bytes at `base` in `segment`.
    OutputQueue(pc::Segment segment, uint16_t base, uint16_t size)
        : segment_(segment), base_(base), mask_(uint16_t(size - 1)) {}

    bool empty() const { return read_ == write_; }
    bool full() const { return uint16_t((write_ + 1) & mask_) == read_; }
    uint16_t count() const { return uint16_t((write_ - read_) & mask_); }

    // No check: the caller makes room first.
    void push(uint8_t b) {
        segment_.set_u8(uint16_t(base_ + write_), b);
        write_ = uint16_t((write_ + 1) & mask_);
    }
    uint8_t front() const { return segment_.u8(uint16_t(base_ + read_)); }
    void pop() { read_ = uint16_t((read_ + 1) & mask_); }
    void reset() { read_ = write_ = 0; }

    uint16_t read_index() const { return read_; }
    uint16_t write_index() const { return write_; }

private:
    pc::Segment segment_;
    uint16_t base_;
    uint16_t mask_;
    uint16_t read_ = 0;
    uint16_t write_ = 0;
};

}  // namespace zun
