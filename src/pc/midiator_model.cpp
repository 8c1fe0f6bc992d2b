/*
 * Turns what a PC sends on a serial port into MIDI bytes on numbered outputs, and MIDI input into
 * serial frames. DTR pulses noted by set_control_lines wait until the next transmit, which decodes
 * them into an output and a bit 7, passes the byte on and schedules the answer on the modem lines.
 * Input goes the other way through poll, one frame at a time. Both directions share one event
 * queue, whose changes reach the attached port only when poll delivers them.
 */
#include "pc/midiator_model.h"

#include <algorithm>

namespace pc {

namespace {

constexpr uint8_t kLcr7N1 = 0x02;
constexpr uint8_t kLcr8N1 = 0x03;

}  // namespace

MidiatorModelInfo midiator_model_info(uint8_t model) {
    if (model == kMidiatorModel114) return {MidiatorRule::c, SerialFormat::from_registers(kLcr8N1, 3), 4};
    const SerialFormat line = SerialFormat::from_registers(kLcr7N1, 4);
    if (model == kMidiatorModel101) return {MidiatorRule::b, line, 2};
    return {MidiatorRule::a, line, 4};
}

// Shifts the pulses, oldest first, into a register that starts from the current port, so fewer
// pulses than its width keep part of the old selection. Under rule a at port 1, pulses 1, 0 give
// 011, then 110: port 2 with the status flag set. No pulses keep the port and clear the flag.
MidiatorSelect decode_select_pulses(MidiatorRule rule, std::span<const int> bits, int port) {
    if (bits.empty()) return {port, false};
    if (rule == MidiatorRule::b && bits.size() == 1) return {bits[0] & 1, true};
    const unsigned width = rule == MidiatorRule::c ? 2 : 3;
    unsigned reg = unsigned(port) & 3;  // the status flag above it starts clear
    for (const int b : bits) reg = ((reg << 1) | unsigned(b & 1)) & ((1u << width) - 1);
    MidiatorSelect select{int(reg & 3), rule != MidiatorRule::c && (reg & 4)};
    if (rule == MidiatorRule::b) select.port &= 1;
    return select;
}

void schedule_midiator_answer(SerialLineEvents& events, MidiatorRule rule, int64_t start_ns, int64_t end_ns) {
    if (rule != MidiatorRule::c) {
        events.change_lines_at(start_ns, kLineRi, kLineRi);
        events.change_lines_at(end_ns, kLineRi, 0);
        return;
    }
    events.change_lines_at(start_ns, kLineCts | kLineDsr, 0);
    events.change_lines_at(end_ns, kLineCts, kLineCts);
    events.change_lines_at(end_ns, kLineDsr, kLineDsr, 0, true);
}

uint8_t midiator_idle_lines(MidiatorRule rule) { return rule == MidiatorRule::c ? kLineCts | kLineDsr : 0; }

MidiatorModel::MidiatorModel(uint8_t model, Clock& clock, MidiConnectors& connectors)
    : info_(midiator_model_info(model)), clock_(clock), connectors_(connectors) {
    events_.reset_lines(midiator_idle_lines(info_.rule));
}

void MidiatorModel::attach(SerialPort* port) {
    port_side_ = port;
    if (port_side_) port_side_->set_modem_inputs(events_.lines());
}

void MidiatorModel::set_format(const SerialFormat& format) { format_ok_ = format == info_.format; }

void MidiatorModel::set_control_lines(bool dtr, bool rts) {
    // Only a rising DTR clocks a bit, with RTS as its value at that moment.
    if (dtr && !dtr_) clocked_.push_back({rts ? 1 : 0, clock_.now_ns()});
    dtr_ = dtr;
}

void MidiatorModel::transmit(uint8_t data, int64_t start_ns, int64_t end_ns) {
    std::vector<int> bits;
    for (const Clocked& c : clocked_) {
        if (start_ns - c.at_ns <= kSelectWindowNs) bits.push_back(c.bit);
    }
    // Cleared before the format check, so pulses ahead of a garbled byte never select for a later
    // one.
    clocked_.clear();
    if (!format_ok_) {
        ++garbled_;
        return;
    }
    const MidiatorSelect select = decode_select_pulses(info_.rule, bits, port_);
    port_ = select.port;
    const uint8_t b = select.status ? uint8_t(data | 0x80) : data;
    connectors_.send_byte_at(port_, b, end_ns);  // the box passes a byte on once it is whole
    schedule_midiator_answer(events_, info_.rule, start_ns, end_ns);
}

int64_t MidiatorModel::next_deadline_ns() {
    const int64_t line = events_.next_deadline_ns();
    // Input that cannot be taken yet is left out: its due time may have passed, and waits would
    // spin on it.
    if (!port_side_ || events_.frame_pending() || !port_side_->receive_buffer_empty()) return line;
    return std::min(line, connectors_.next_input_due_ns());
}

void MidiatorModel::poll(int64_t now_ns, bool woken) {
    if (woken) connectors_.clear_input_wake();
    if (!port_side_) return;
    // Delivery comes first, since it can end the pending frame that blocks the next one.
    events_.deliver(*port_side_, now_ns);
    start_receiving(now_ns);
}

// One frame at a time, and only once the PC has taken the one before: the handler reads
// DCD for bit 7 before it takes a byte, so a later frame must not move DCD under it.
void MidiatorModel::start_receiving(int64_t now_ns) {
    if (events_.frame_pending() || !port_side_->receive_buffer_empty()) return;
    const std::optional<uint8_t> b = connectors_.receive_byte();
    if (!b) return;
    if (!format_ok_) return;  // the PC listens at another rate: nothing it can read
    const int64_t start = std::max(now_ns, receive_free_ns_);
    const int64_t end = start + info_.format.frame_ns();
    // Bit 7 does not fit the 7-bit frame, so DCD carries it from the frame's start: 90h arrives as
    // 10h with DCD set.
    if (info_.rule != MidiatorRule::c) events_.change_lines_at(start, kLineDcd, (*b & 0x80) ? kLineDcd : 0);
    events_.receive_at(end, uint8_t(*b & info_.format.data_mask()));
    receive_free_ns_ = end;
}

}  // namespace pc
