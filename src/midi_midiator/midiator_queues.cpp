// The four output queues, the pump and the flush, and the input poll.

#include "midi_midiator/midiator_midi_layer.h"
#include "shared/config_block.h"

namespace zun {

// Waits for `done` as long as the device works. What is waited for may lie behind whole
// queues of other ports, far longer than one frame, so the device layer's bound restarts
// each time the device is seen free: only a device busy for a whole bound is stalled. While
// it is stalled, one test only.
bool MidiatorMidiLayer::wait_for_device(const std::function<bool()>& done) {
    if (stalled_ && device_->midiator_busy()) return done();
    for (;;) {
        bool finished = false;
        bool freed = false;
        const bool ended = device_->wait_until([&] {
            freed = device_->midiator_busy() == 0;  // before `done` pumps the next byte into it
            finished = done();
            return finished || freed;
        });
        stalled_ = !ended;
        if (!ended || finished) return finished;
    }
}

void MidiatorMidiLayer::append(OutputQueue& queue, uint8_t b) {
    // A full ring would lose all it holds: pump until there is room, which behind full lower
    // queues holds the program until they drain; only a stalled device loses the byte.
    if (queue.full() && !wait_for_device([&] {
            midi_pump();
            return !queue.full();
        }))
        return;
    queue.push(b);
}

void MidiatorMidiLayer::midi_queue_byte(uint8_t b) {
    append(queues_[(out_port_select & kPortSelectBits) >> 4], b);
}

void MidiatorMidiLayer::midi_queue_all(uint8_t b) {
    for (OutputQueue& q : queues_) append(q, b);
}

void MidiatorMidiLayer::midi_poll_input() {
    const uint16_t got = device_->midiator_get_byte();
    if (got == 0) {
        received_.last_input_port = 0;
        return;
    }
    midi_parse_input(received_, memory_b_, uint8_t(got));  // counts it as input port 1
}

void MidiatorMidiLayer::midi_pump() {
    midi_poll_input();
    for (int q = 0; q < kQueues; ++q) {
        OutputQueue& queue = queues_[q];
        if (queue.empty()) continue;
        if ((output_ports() & (1u << q)) == 0) {
            queue.pop();  // the port is off: the byte is dropped
            return;
        }
        if (device_->midiator_busy()) return;  // stays at the head; no other queue is looked at
        stalled_ = false;
        device_->midiator_send(uint8_t(q), queue.front());
        queue.pop();
        return;
    }
}

// Pumps the queue empty; what a stalled device still holds back is discarded.
void MidiatorMidiLayer::flush_queue(OutputQueue& queue) {
    while (!queue.empty()) {
        const uint16_t before = queue.read_index();
        const bool moved = wait_for_device([&] {
            midi_pump();
            return queue.read_index() != before;
        });
        if (!moved) {
            while (!queue.empty()) queue.pop();
        }
    }
}

void MidiatorMidiLayer::midi_flush() {
    for (OutputQueue& q : queues_) flush_queue(q);
    for (OutputQueue& q : queues_) q.reset();
}

void MidiatorMidiLayer::midi_send_now(uint8_t b) {
    if ((output_ports() & 0x01) == 0) return;
    if (stalled_ && device_->midiator_busy()) return;
    // The send waits a bounded time; a time-out gives the byte up.
    stalled_ = device_->midiator_send(0, b) == kSendTimedOut;
}

uint8_t MidiatorMidiLayer::midi_busy() { return device_->midiator_busy(); }

// While the device is busy only its interrupt can move a byte, so the main loop may sleep
// until the machine's next event.
bool MidiatorMidiLayer::midi_output_pending() const {
    bool queued = false;
    for (const OutputQueue& q : queues_) queued = queued || !q.empty();
    return queued && device_->midiator_busy() == 0;
}

uint8_t MidiatorMidiLayer::unsent_counts_ored() const {
    uint8_t ored = 0;
    for (const OutputQueue& q : queues_) ored = uint8_t(ored | q.count());
    return ored;
}

}  // namespace zun
