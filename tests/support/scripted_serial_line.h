#pragma once
// A serial peer for tests: records every format, every (DTR, RTS) change and every frame,
// delivers scripted modem-line changes and received frames at given moments, and can answer
// each frame as a MIDIATOR does.

#include <cstdint>
#include <utility>
#include <vector>

#include "pc/clock.h"
#include "pc/midiator_model.h"
#include "pc/serial_line.h"
#include "pc/serial_line_events.h"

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
    int64_t answer_late_ns = 0;  // how long after its end a frame is answered as sent
    bool real = false;           // what real_time() says
    Clock* clock = nullptr;      // stamps the control changes when set
    std::vector<SerialFormat> formats;
    std::vector<Control> controls;
    std::vector<Frame> frames;

    // Answers as the given ConfigBlock model does, from its idle lines on.
    void answer_as(uint8_t model) {
        const MidiatorRule rule = midiator_model_info(model).rule;
        answer = rule == MidiatorRule::c ? Answer::cts_dsr : Answer::ring;
        set_lines_at(0, midiator_idle_lines(rule));
    }
    // The modem inputs become `lines` (kLine* bits) at `at_ns`; `pulsed` as for
    // SerialPort::set_modem_inputs; with `after_read` not before every delta bit reported
    // so far has been read.
    void set_lines_at(int64_t at_ns, uint8_t lines, uint8_t pulsed = 0, bool after_read = false) {
        events_.change_lines_at(at_ns, kModemInputLines, lines, pulsed, after_read);
    }
    // A frame carrying `data` has arrived whole at `at_ns`.
    void receive_at(int64_t at_ns, uint8_t data) { events_.receive_at(at_ns, data); }
    uint8_t lines() const { return events_.lines(); }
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
        if (port_) port_->set_modem_inputs(events_.lines());
    }
    void set_format(const SerialFormat& format) override { formats.push_back(format); }
    void set_control_lines(bool dtr, bool rts) override {
        controls.push_back({dtr, rts, clock ? clock->now_ns() : now_});
    }
    void transmit(uint8_t data, int64_t start_ns, int64_t end_ns) override {
        frames.push_back({data, start_ns, end_ns});
        if (answer != Answer::none)
            schedule_midiator_answer(events_, answer == Answer::cts_dsr ? MidiatorRule::c : MidiatorRule::a,
                                     start_ns, end_ns + answer_late_ns);
    }
    bool real_time() const override { return real; }
    void poll(int64_t now_ns, bool) override {
        now_ = now_ns;
        if (port_) events_.deliver(*port_, now_ns);
    }
    int64_t next_deadline_ns() override { return events_.next_deadline_ns(); }

private:
    SerialPort* port_ = nullptr;
    SerialLineEvents events_;
    int64_t now_ = 0;
};

}  // namespace pc::test
