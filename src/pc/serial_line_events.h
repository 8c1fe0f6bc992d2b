#pragma once
// What a simulated serial peer has in store for its UART: modem-line changes and received
// frames, each due at a moment of the machine's clock and delivered at the first poll
// point from then on, in time order and, within one moment, in the order they were added.

#include <cstdint>
#include <deque>

#include "pc/serial_line.h"

namespace pc {

class SerialLineEvents {
public:
    // The modem inputs in `mask` take the levels of `levels` at `at_ns`; `pulsed` as for
    // set_modem_inputs. With `after_read`, not before the program has read every delta bit
    // reported so far, so that the change is seen in a later look at the modem status than
    // the one before it.
    void change_lines_at(int64_t at_ns, uint8_t mask, uint8_t levels, uint8_t pulsed = 0,
                         bool after_read = false);
    // A frame carrying `data` has arrived whole at `at_ns`.
    void receive_at(int64_t at_ns, uint8_t data);

    // Delivers what is due by `now_ns`; an event waiting for a read holds back those after it.
    void deliver(SerialPort& port, int64_t now_ns);
    // When the next event falls due; Pit::kNever when there is none or it waits for a read.
    int64_t next_deadline_ns() const;
    // The lines as delivered so far.
    uint8_t lines() const { return lines_; }
    // Sets the lines now, without an event (before the port is attached).
    void reset_lines(uint8_t lines) { lines_ = lines; }
    bool empty() const { return events_.empty(); }
    bool frame_pending() const;

private:
    struct Event {
        int64_t at_ns;
        bool frame;
        uint8_t mask;
        uint8_t value;
        uint8_t pulsed;
        bool after_read;
    };
    void add(const Event& e);

    std::deque<Event> events_;
    uint8_t lines_ = 0;
    int64_t delivered_to_ns_ = 0;
};

}  // namespace pc
