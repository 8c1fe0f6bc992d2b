// The output queues and the pump.

#include "midi_mpu/mpu_midi_layer.h"
#include "pc/mpu401.h"
#include "shared/config_block.h"

namespace zun {

namespace {
using Card = pc::Mpu401;
}  // namespace

void MpuMidiLayer::append(OutputQueue& queue, uint8_t b) {
    // A full ring would lose everything it holds; make room by pumping, within the bound.
    for (uint32_t i = 0; queue.full() && i < kWaitReads; ++i) midi_pump();
    if (queue.full()) return;  // the interface stayed busy: this byte is lost
    queue.push(b);
}

void MpuMidiLayer::midi_queue_byte(uint8_t b) {
    append(out_port_select & kPortSelectBits ? queue_b_ : queue_a_, b);
}

void MpuMidiLayer::midi_queue_all(uint8_t b) {
    append(queue_a_, b);
    append(queue_b_, b);
}

void MpuMidiLayer::pump_one(const Output& out) {
    if (out.queue.empty()) return;
    if ((output_ports() & out.port_bit) == 0) {
        out.queue.pop();  // the port is off: the byte is dropped
        return;
    }
    if (machine_.in(status_port_)&Card::kStatusBusy) return;
    machine_.out(status_port_, out.select_command);
    if (!wait_ready()) return;  // still at the head, for the next pump
    machine_.out(uint16_t(status_port_ - 1), out.queue.front());
    out.queue.pop();
}

void MpuMidiLayer::midi_pump() {
    pump_one({queue_a_, 0x01, Card::kCmdSelectA});
    pump_one({queue_b_, 0x02, Card::kCmdSelectB});
}

// Pumps until the queue is empty, or until it has not moved for the wait bound; queue A's
// loop pumps once for each out_port_select value, queue B's only with 10h.
void MpuMidiLayer::flush_queue(const OutputQueue& queue, bool both_selects) {
    uint32_t stalled = 0;
    while (!queue.empty() && stalled < kWaitReads) {
        const uint16_t before = queue.read_index();
        if (both_selects) {
            out_port_select = 0x00;
            midi_pump();
        }
        out_port_select = 0x10;
        midi_pump();
        stalled = queue.read_index() == before ? stalled + 1 : 0;
    }
}

void MpuMidiLayer::midi_flush() {
    flush_queue(queue_a_, true);
    flush_queue(queue_b_, false);
    out_port_select = 0x10;
    queue_a_.reset();
    queue_b_.reset();
}

void MpuMidiLayer::midi_send_now(uint8_t b) {
    if ((output_ports() & 0x01) == 0) return;
    if (!wait_ready()) return;  // given up without a report
    machine_.out(status_port_, Card::kCmdSelectA);
    if (!wait_ready()) return;
    machine_.out(uint16_t(status_port_ - 1), b);
}

uint8_t MpuMidiLayer::midi_busy() { return machine_.in(status_port_)&Card::kStatusBusy; }

}  // namespace zun
