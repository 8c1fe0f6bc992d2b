// Sending one byte: the select pulses that carry the output port (and, on the 7-bit models,
// whether a status byte follows), then the frame; and the bounded waits before it.

#include "midi_midiator/midiator_device.h"

namespace zun {

namespace {
constexpr uint8_t kDtr = 0x01;
constexpr uint8_t kRts = 0x02;
constexpr uint8_t kStatusBit = 0x80;
constexpr uint32_t kRoundsOfDelayZero = 65536;

uint8_t bit(uint8_t v, int n) { return uint8_t((v >> n) & 1); }

SelectPulses rule_a(uint8_t port, uint8_t b) { return {{bit(b, 7), bit(port, 1), bit(port, 0)}, 3}; }
}  // namespace

SelectPulses select_pulses(uint8_t model, bool new_port, uint8_t port, uint8_t b) {
    const bool status = (b & kStatusBit) != 0;
    if (model == kModel114) return new_port ? SelectPulses{{bit(port, 1), bit(port, 0)}, 2} : SelectPulses{};
    if (new_port) {
        if (model != kModel101) return rule_a(port, b);
        return status ? SelectPulses{{bit(port, 0)}, 1} : SelectPulses{};
    }
    return status ? rule_a(port, b) : SelectPulses{};
}

bool MidiatorDevice::wait_until(const std::function<bool()>& done) {
    pc::Clock& clock = machine_.clock();
    const int64_t end = clock.now_ns() + kWaitNs;
    for (uint32_t test = 0; test < kWaitTests; ++test) {
        machine_.poll();
        if (done()) return true;
        if (clock.now_ns() >= end) break;
        // Only an interrupt can change what is waited for: sleep until the machine's next event.
        machine_.wait_for_event();
    }
    return false;
}

void MidiatorDevice::half_pulse_wait() {
    if (pulse_round_ns_ <= 0) return;
    const int64_t rounds = state_.pulse_delay == 0 ? kRoundsOfDelayZero : state_.pulse_delay;
    pc::Clock& clock = machine_.clock();
    clock.wait_until(clock.now_ns() + rounds * pulse_round_ns_, {});
}

// DTR falls with RTS = v, then its rising edge clocks v into the interface.
void MidiatorDevice::pulse(uint8_t v) {
    set_reg(kModemControl, uint8_t(kOut2 | (v ? kRts : 0)));
    half_pulse_wait();
    set_reg(kModemControl, uint8_t(kOut2 | kDtr | (v ? kRts : 0)));
    half_pulse_wait();
}

uint16_t MidiatorDevice::midiator_send(uint8_t port, uint8_t b) {
    if (!wait_until([this] { return state_.transmit_busy == 0; })) return kSendTimedOut;
    const bool new_port = port != state_.last_port;
    if (new_port) {
        const uint8_t previous = state_.last_port;
        state_.last_port = port;
        // Model 114 takes no port change before it acknowledged the last byte.
        if (state_.model == kModel114 && !wait_until([this] { return state_.ack_pending == 0; })) {
            state_.last_port = previous;
            return kSendTimedOut;
        }
    }
    const SelectPulses pulses = select_pulses(state_.model, new_port, port, b);
    for (uint8_t i = 0; i < pulses.count; ++i) pulse(pulses.bits[i]);
    if (pulses.count > 0) set_reg(kModemControl, uint8_t(state_.idle_pattern | kOut2));
    machine_.cli();
    set_reg(kData, b);
    state_.transmit_busy = 0xFF;
    state_.ack_pending = 0xFF;
    machine_.sti();
    return uint16_t(b * 257);
}

}  // namespace zun
