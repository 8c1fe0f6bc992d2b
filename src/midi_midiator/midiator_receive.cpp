// The serial interrupt handlers, which receive into the ring and see each byte leave, and
// the main flow's side of the ring and the busy flags.

#include "midi_midiator/midiator_device.h"

namespace zun {

namespace {
constexpr uint8_t kDataReady = 0x01;
constexpr uint8_t kBothEmpty = 0x60;  // holding register and transmitter empty
constexpr uint8_t kCts = 0x10;
constexpr uint8_t kDsr = 0x20;
constexpr uint8_t kRi = 0x40;
constexpr uint8_t kDcd = 0x80;
constexpr uint8_t kNothingPending = 0x01;
constexpr uint16_t kRingMask = kReceiveRingSize - 1;
}  // namespace

void MidiatorDevice::store_received(uint8_t b) {
    if (state_.rx_count >= kReceiveRingSize) return;  // full: the byte is dropped, the ring stays whole
    state_.rx_ring[state_.rx_write] = b;
    state_.rx_write = uint16_t((state_.rx_write + 1) & kRingMask);
    ++state_.rx_count;
}

void MidiatorDevice::service_uart(bool model_114) {
    do {
        const uint8_t modem = reg(kModemStatus);
        if (reg(kLineStatus) & kDataReady) {
            uint8_t b = reg(kData);
            if (!model_114 && (modem & kDcd)) b |= 0x80;
            store_received(b);
        }
        const bool sent = (reg(kLineStatus) & kBothEmpty) == kBothEmpty;
        if (state_.transmit_busy) {
            if (sent && (model_114 ? (modem & kCts) != 0 : (modem & kRi) == 0)) state_.transmit_busy = 0;
        } else if (model_114 && state_.ack_pending && (modem & kDsr)) {
            state_.ack_pending = 0;
        }
    } while (reg(kInterruptId) != kNothingPending);
    // A condition still pending raises a new edge when the enables come back.
    set_reg(kInterruptEnable, 0);
    machine_.out(pc::kPicMasterCommand, pc::kPicEndOfInterrupt);
    set_reg(kInterruptEnable, kReceiveAndModemInterrupts);
}

void MidiatorDevice::midiator_uart_isr(pc::Regs&) { service_uart(false); }
void MidiatorDevice::midiator_uart_isr_114(pc::Regs&) { service_uart(true); }

uint16_t MidiatorDevice::midiator_get_byte() {
    machine_.cli();
    uint16_t result = 0;
    if (state_.rx_count != 0) {
        result = uint16_t(0x8000 | state_.rx_ring[(state_.rx_write - state_.rx_count) & kRingMask]);
        --state_.rx_count;
    }
    machine_.sti();
    return result;
}

uint8_t MidiatorDevice::midiator_busy() {
    uint8_t busy = state_.transmit_busy ? 0x01 : 0x00;
    if (state_.model == kModel114 && state_.ack_pending) busy |= 0x02;
    return busy;
}

}  // namespace zun
