/*
 * Queues timed modem-line changes and arriving frames and hands them to a SerialPort once they are
 * due. add keeps events_ in time order, so deliver and next_deadline_ns look only at the front.
 */
#include "pc/serial_line_events.h"

#include <algorithm>

namespace pc {

void SerialLineEvents::change_lines_at(int64_t at_ns, uint8_t mask, uint8_t levels, uint8_t pulsed,
                                       bool after_read) {
    add({at_ns, false, mask, levels, pulsed, after_read});
}

void SerialLineEvents::receive_at(int64_t at_ns, uint8_t data) { add({at_ns, true, 0, data, 0, false}); }

void SerialLineEvents::add(const Event& e) {
    // upper_bound puts an event behind those with the same time, so ties are delivered in the
    // order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), e.at_ns,
                                     [](int64_t t, const Event& x) { return t < x.at_ns; });
    events_.insert(at, e);
}

void SerialLineEvents::deliver(SerialPort& port, int64_t now_ns) {
    delivered_to_ns_ = now_ns;
    while (!events_.empty() && events_.front().at_ns <= now_ns) {
        const Event e = events_.front();
        // A held event also holds everything queued behind it, which keeps the order on the line.
        if (e.after_read && port.unread_modem_deltas() != 0) return;
        events_.pop_front();
        if (e.frame) {
            port.receive_frame(e.value);
        } else {
            // Only the lines in mask change; the rest keep their last delivered level.
            lines_ = uint8_t((lines_ & ~e.mask) | (e.value & e.mask));
            port.set_modem_inputs(lines_, e.pulsed);
        }
    }
}

int64_t SerialLineEvents::next_deadline_ns() const {
    if (events_.empty()) return Pit::kNever;
    const Event& e = events_.front();
    // One that is due and waits for the program to read is not a moment to wake for.
    if (e.after_read && e.at_ns <= delivered_to_ns_) return Pit::kNever;
    return e.at_ns;
}

bool SerialLineEvents::frame_pending() const {
    return std::any_of(events_.begin(), events_.end(), [](const Event& e) { return e.frame; });
}

}  // namespace pc
