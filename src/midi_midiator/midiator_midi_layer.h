#pragma once
// The MIDI layer of the MIDIATOR build: four 256-byte output queues, one per output port of
// the interface, pumped one byte per call into the device layer, queue 0 first; input
// polled from the device layer and parsed in the pump, one byte per call.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "midi_midiator/midiator_device_layer.h"
#include "pc/machine.h"
#include "shared/midi_layer.h"
#include "shared/output_queue.h"
#include "shared/received_midi.h"

namespace zun {

class MidiatorMidiLayer final : public MidiLayer {
public:
    static constexpr int kQueues = 4;
    static constexpr uint16_t kQueueSize = 0x100;  // holds 255 unsent bytes
    // Bits 4-5 of out_port_select choose the queue.
    static constexpr uint8_t kPortSelectBits = 0x30;

    MidiatorMidiLayer(pc::Machine& machine, pc::Segment ds, ReceivedMidi& received, pc::Segment memory_b,
                      std::unique_ptr<MidiatorDeviceLayer> device);
    MidiatorMidiLayer(const MidiatorMidiLayer&) = delete;
    MidiatorMidiLayer& operator=(const MidiatorMidiLayer&) = delete;

    uint16_t midi_open() override;
    void midi_close() override;
    void midi_queue_byte(uint8_t b) override;
    void midi_queue_all(uint8_t b) override;
    void midi_pump() override;
    void midi_flush() override;
    void midi_send_now(uint8_t b) override;
    uint8_t midi_busy() override;
    bool midi_output_pending() const override;
    uint8_t unsent_counts_ored() const override;
    uint8_t port_select_bits() const override { return kPortSelectBits; }

    // One received byte, if any, into the input parser.
    void midi_poll_input();

    const OutputQueue& queue(int q) const { return queues_[q]; }
    MidiatorDeviceLayer& device() { return *device_; }

private:
    bool wait_for_device(const std::function<bool()>& done);
    void append(OutputQueue& queue, uint8_t b);
    void flush_queue(OutputQueue& queue);
    uint8_t output_ports() const;
    void disable_outputs() const;

    pc::Segment ds_;
    ReceivedMidi& received_;
    pc::Segment memory_b_;
    std::unique_ptr<MidiatorDeviceLayer> device_;
    std::array<OutputQueue, kQueues> queues_;
    // Set when the device stayed busy for a whole bound of a wait, cleared when it is next
    // seen free: a silent interface costs one bound, not one for every byte after it.
    bool stalled_ = false;
};

}  // namespace zun
