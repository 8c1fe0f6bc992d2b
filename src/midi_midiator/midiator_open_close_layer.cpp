// Opening and closing the MIDI layer through the device layer; both leave the in-memory
// ConfigBlock with no output port when the interface is gone.

#include "midi_midiator/midiator_midi_layer.h"
#include "shared/config_block.h"

namespace zun {

namespace {
constexpr uint16_t kFailed = 0xFFFF;
constexpr uint8_t kIdleDtr = 0;
constexpr uint8_t kStartDelayTicks = 6;
constexpr uint8_t kPresenceByte = 0x80;

// The four queues lie back to back in one segment: queue 1 starts at kQueueSize, queue 2 at twice
// that.
OutputQueue queue_at(pc::Machine& machine, int q) {
    return OutputQueue(pc::Segment(machine.memory(), kQueueSegment),
                       uint16_t(q * MidiatorMidiLayer::kQueueSize), MidiatorMidiLayer::kQueueSize);
}
}  // namespace

MidiatorMidiLayer::MidiatorMidiLayer(pc::Machine& machine, pc::Segment ds, ReceivedMidi& received,
                                     pc::Segment memory_b, std::unique_ptr<MidiatorDeviceLayer> device)
    : ds_(ds),
      received_(received),
      memory_b_(memory_b),
      device_(std::move(device)),
      queues_{queue_at(machine, 0), queue_at(machine, 1), queue_at(machine, 2), queue_at(machine, 3)} {}

// Read from the block on every call, so midi_pump sees a cleared port the next time it runs.
uint8_t MidiatorMidiLayer::output_ports() const { return ConfigBlock(ds_).output_ports(); }

// In memory only: the program file keeps its value.
void MidiatorMidiLayer::disable_outputs() const { ConfigBlock(ds_).set_output_ports(0); }

uint16_t MidiatorMidiLayer::midi_open() {
    if (midi_is_open) return 0;
    midi_is_open = 1;
    const ConfigBlock cfg(ds_);
    // The port and model must be set before the device opens, because an open device ignores
    // changes to both.
    device_->midiator_select_com(cfg.com_port());
    device_->midiator_set_timing(cfg.cpu_speed(), kIdleDtr);
    device_->midiator_set_model(cfg.midiator_model());
    if (!device_->midiator_open()) {
        disable_outputs();
        return kFailed;
    }
    // The device now holds its idle pattern on the modem lines; interrupts from the port begin
    // only with midiator_start, after six tick changes.
    device_->midiator_delay(kStartDelayTicks);
    device_->midiator_start();
    if (device_->midiator_send(0, kPresenceByte) == kSendTimedOut) {
        midi_close();
        return kFailed;
    }
    return 0;
}

// Queued bytes are not sent here. With the output ports at zero, each later midi_pump drops one of
// them instead of sending it, so the queues still drain.
void MidiatorMidiLayer::midi_close() {
    if (!midi_is_open) return;
    device_->midiator_close();
    disable_outputs();
}

}  // namespace zun
