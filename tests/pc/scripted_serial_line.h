#pragma once
// A serial peer for tests: records every format, every (DTR, RTS) change and every frame,
// delivers scripted modem-line changes and received frames at given moments, and can answer
// each frame as a MIDIATOR does.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "pc/clock.h"
#include "pc/serial_line.h"

namespace pc::test {

class ScriptedSerialLine final : public SerialLine {
public:
    struct Control {
        bool dtr;
        bool rts;
        int64_t at_ns;
    };
    struct Frame {
        uint8_t data;
        int64_t start_ns;
        int64_t end_ns;
    };
    enum class Answer {
        none,     // a silent or absent interface
        ring,     // RI on while a frame is sent and off at its end (models 101 to 103)
        cts_dsr,  // CTS and DSR off while it is sent, CTS on at its end and DSR on once
                  // that change has been read (model 114)
    };

    Answer answer = Answer::none;
    bool real = false;       // what real_time() says
    Clock* clock = nullptr;  // stamps the control changes when set
    std::vector<SerialFormat> formats;
    std::vector<Control> controls;
    std::vector<Frame> frames;

    // The modem inputs become `lines` at `at_ns` (kLine* bits); `pulsed` as for
    // SerialPort::set_modem_inputs. With `after_read`, not before the program has read
    // every delta bit reported so far.
    void set_lines_at(int64_t at_ns, uint8_t lines, uint8_t pulsed = 0, bool after_read = false) {
        add({at_ns, false, lines, pulsed, after_read});
    }
    // A frame carrying `data` has arrived whole at `at_ns`.
    void receive_at(int64_t at_ns, uint8_t data) { add({at_ns, true, data, 0, false}); }
    uint8_t lines() const { return lines_; }
    // The (DTR, RTS) levels of every change, in order.
    std::vector<std::pair<bool, bool>> control_levels() const {
        std::vector<std::pair<bool, bool>> levels;
        for (const Control& c : controls) levels.emplace_back(c.dtr, c.rts);
        return levels;
    }
    // The RTS level at each rising edge of DTR: the select pulses' bits.
    std::vector<int> clocked_bits() const {
        std::vector<int> bits;
        bool dtr = false;
        for (const Control& c : controls) {
            if (c.dtr && !dtr) bits.push_back(c.rts ? 1 : 0);
            dtr = c.dtr;
        }
        return bits;
    }

    void attach(SerialPort* port) override {
        port_ = port;
        if (port_) port_->set_modem_inputs(lines_);
    }
    void set_format(const SerialFormat& format) override { formats.push_back(format); }
    void set_control_lines(bool dtr, bool rts) override {
        controls.push_back({dtr, rts, clock ? clock->now_ns() : now_});
    }
    void transmit(uint8_t data, int64_t start_ns, int64_t end_ns) override {
        frames.push_back({data, start_ns, end_ns});
        if (answer == Answer::ring) {
            set_lines_at(start_ns, uint8_t(lines_ | kLineRi));
            set_lines_at(end_ns, uint8_t(lines_ & ~kLineRi));
        } else if (answer == Answer::cts_dsr) {
            const uint8_t idle = uint8_t(lines_ & ~(kLineCts | kLineDsr));
            set_lines_at(start_ns, idle);
            set_lines_at(end_ns, uint8_t(idle | kLineCts));
            set_lines_at(end_ns, uint8_t(idle | kLineCts | kLineDsr), 0, true);
        }
    }
    bool real_time() const override { return real; }
    void poll(int64_t now_ns) override {
        now_ = now_ns;
        while (port_ && !events_.empty() && events_.front().at_ns <= now_ns) {
            Event& e = events_.front();
            if (e.after_read && port_->unread_modem_deltas() != 0) return;
            if (e.frame) {
                port_->receive_frame(e.value);
            } else {
                lines_ = e.value;
                port_->set_modem_inputs(lines_, e.pulsed);
            }
            events_.pop_front();
        }
    }
    int64_t next_deadline_ns() override {
        if (events_.empty() || events_.front().after_read) return Pit::kNever;
        return events_.front().at_ns;
    }

private:
    struct Event {
        int64_t at_ns;
        bool frame;
        uint8_t value;
        uint8_t pulsed;
        bool after_read;
    };
    // Scripted in any order, delivered by time, and in script order within one moment.
    void add(const Event& e) {
        // Later script lines describe later line states; an ack queued after a change
        // keeps its place behind it.
        auto at = std::upper_bound(events_.begin(), events_.end(), e.at_ns,
                                   [](int64_t t, const Event& x) { return t < x.at_ns; });
        events_.insert(at, e);
    }

    SerialPort* port_ = nullptr;
    uint8_t lines_ = 0;
    int64_t now_ = 0;
    std::deque<Event> events_;
};

}  // namespace pc::test
