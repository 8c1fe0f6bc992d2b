// The input parser: program changes, control changes, real-time counts and system-exclusive
// recording. There is no running status, and data bytes are not checked for bit 7.

#include "shared/received_midi.h"

namespace zun {

namespace {

// F8h, FAh, FBh and FCh are counted in any state; FEh is ignored. Returns whether b was one.
bool count_realtime(ReceivedMidi& rx, uint8_t b) {
    switch (b) {
    case 0xF8: ++rx.rx_realtime_counts[kRxClock]; return true;
    case 0xFC: ++rx.rx_realtime_counts[kRxStop]; return true;
    case 0xFA: ++rx.rx_realtime_counts[kRxStart]; return true;
    case 0xFB: ++rx.rx_realtime_counts[kRxContinue]; return true;
    case 0xFE: return true;
    default: return false;
    }
}

void record_sysex(ReceivedMidi& rx, pc::Segment memory_b, uint8_t b) {
    if (b == 0xF7) rx.rx_state = kRxIdle;
    if (rx.sysex_rx_enable == 0) return;
    memory_b.set_u8(rx.sysex_rx_pointer, b);
    rx.sysex_rx_pointer = uint16_t(rx.sysex_rx_pointer + 1);
}

void start_message(ReceivedMidi& rx, pc::Segment memory_b, uint8_t b) {
    switch (b & 0xF0) {
    case 0xC0:
        rx.rx_state = kRxProgram;
        rx.rx_channel = b & 0x0F;
        break;
    case 0xB0:
        rx.rx_state = kRxControl;
        rx.rx_channel = b & 0x0F;
        rx.rx_phase = 2;
        break;
    default:
        if (b == 0xF0) {
            rx.rx_state = kRxSysex;
            record_sysex(rx, memory_b, b);
        }
        break;
    }
}

void control_byte(ReceivedMidi& rx, uint8_t b) {
    if (rx.rx_phase != 1) {
        rx.rx_controller = b;
        rx.rx_phase = 1;
        return;
    }
    rx.rx_controller_table[(rx.rx_controller & 0x7F) * 16 + (rx.rx_channel & 0x0F)] = b;
    rx.rx_state = kRxIdle;
    rx.rx_phase = 0;
}

}  // namespace

void midi_parse_input(ReceivedMidi& rx, pc::Segment memory_b, uint8_t b) {
    rx.last_input_port = 1;
    if ((rx.input_port_mask & 1) == 0) return;
    if (count_realtime(rx, b)) return;
    switch (rx.rx_state) {
    case kRxIdle: start_message(rx, memory_b, b); break;
    case kRxProgram:
        rx.rx_program_table[rx.rx_channel & 0x0F] = b;
        rx.rx_state = kRxIdle;
        break;
    case kRxControl: control_byte(rx, b); break;
    case kRxSysex: record_sysex(rx, memory_b, b); break;
    default: rx.rx_state = kRxIdle; break;
    }
}

}  // namespace zun
