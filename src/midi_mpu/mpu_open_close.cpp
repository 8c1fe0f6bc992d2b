// Opening and closing the interface, and its input interrupt.

#include "midi_mpu/mpu_midi_layer.h"
#include "pc/mpu401.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "shared/dos_vectors.h"

namespace zun {

namespace {
using Card = pc::Mpu401;
// On a PC, IRQ 0 to 7 use vectors 08h to 0Fh and IRQ 8 to 15 use 70h to 77h, so 0Dh involves the
// first controller alone and 71h involves both.
constexpr uint8_t kSecondControllerVectors = 0x10;
constexpr uint16_t kFailed = 0xFFFF;
}  // namespace

MpuMidiLayer::MpuMidiLayer(pc::Machine& machine, pc::Segment ds, ReceivedMidi& received, pc::Segment memory_b)
    : machine_(machine),
      ds_(ds),
      received_(received),
      memory_b_(memory_b),
      queue_a_(pc::Segment(machine.memory(), kQueueSegment), kQueueA, kQueueSize),
      queue_b_(pc::Segment(machine.memory(), kQueueSegment), kQueueB, kQueueSize) {}

uint8_t MpuMidiLayer::output_ports() const { return ConfigBlock(ds_).output_ports(); }

// Waits for status bit 6 to clear; false when the interface never became ready.
bool MpuMidiLayer::wait_ready() {
    // The bound counts reads, not time: a port that keeps reading FFh holds bit 6 set and ends the
    // wait with false.
    for (uint32_t i = 0; i < kWaitReads; ++i)
        if ((machine_.in(status_port_)&Card::kStatusBusy) == 0) return true;
    return false;
}

bool MpuMidiLayer::mpu_uart_mode() {
    // Status port 331h gives data port 330h.
    const uint16_t data_port = uint16_t(status_port_ - 1);
    for (int i = 0; i < 4; ++i) machine_.in(data_port);  // whatever was pending
    const bool ready = wait_ready();
    if (ready) {
        machine_.out(status_port_, Card::kCmdUartMode);
        pc::Clock& clock = machine_.clock();
        clock.wait_until(clock.now_ns() + kUartModePauseNs, {});
        // Read here by polling, with interrupts still off from midi_open, so that the input
        // handler does not parse the acknowledge as MIDI.
        machine_.in(data_port);  // the acknowledge
        machine_.in(data_port);
    }
    // Interrupts come back on whether or not the interface answered, so midi_open has to disable
    // them again before it changes the masks.
    machine_.sti();
    return ready;
}

void MpuMidiLayer::keep_masks() {
    const uint8_t mask = ConfigBlock(ds_).pic_mask();
    kept_master_mask_ = machine_.in(pc::kPicMasterMask);
    machine_.out(pc::kPicMasterMask, uint8_t(kept_master_mask_ & mask));
    if (irq_vector_ >= kSecondControllerVectors) {
        kept_slave_mask_ = machine_.in(pc::kPicSlaveMask);
        machine_.out(pc::kPicSlaveMask, uint8_t(kept_slave_mask_ & mask));
    }
}

void MpuMidiLayer::restore_masks() {
    machine_.out(pc::kPicMasterMask, kept_master_mask_);
    if (irq_vector_ >= kSecondControllerVectors) machine_.out(pc::kPicSlaveMask, kept_slave_mask_);
}

uint16_t MpuMidiLayer::midi_open() {
    // A second pass would keep this layer's own handler as the previous one; the shared-line path
    // would then chain to itself, and close would put it back.
    if (midi_is_open) return 0;
    const ConfigBlock cfg(ds_);
    status_port_ = uint16_t(cfg.data_port() + 1);
    irq_vector_ = cfg.irq_vector();
    previous_handler_ = dos_get_vector(machine_, irq_vector_);
    const pc::FarPtr handler =
        machine_.register_handler("mpu_input_irq", [this](pc::Regs& regs) { mpu_input_irq(regs); });
    dos_set_vector(machine_, irq_vector_, handler);
    machine_.cli();
    if (!mpu_uart_mode()) {
        // No interface answered: leave everything as it was.
        dos_set_vector(machine_, irq_vector_, previous_handler_);
        // The vector is all there is to put back: the masks are untouched until the interface
        // answers, and midi_is_open is still 0, so a later open can try again.
        return kFailed;
    }
    machine_.cli();
    keep_masks();
    midi_is_open = 1;
    machine_.sti();
    return 0;
}

void MpuMidiLayer::midi_close() {
    if (!midi_is_open) return;
    machine_.cli();
    machine_.out(status_port_, Card::kCmdReset);
    restore_masks();
    midi_is_open = 0;
    dos_set_vector(machine_, irq_vector_, previous_handler_);
    machine_.sti();
}

void MpuMidiLayer::mpu_input_irq(pc::Regs& regs) {
    if (machine_.in(status_port_)&Card::kStatusNoInput) {
        // Another device's interrupt on a shared line.
        machine_.sti();
        // This path sends no end-of-interrupt itself; that is left to the chained handler.
        machine_.call_far(previous_handler_, regs);
        return;
    }
    const uint8_t b = machine_.in(uint16_t(status_port_ - 1));
    midi_parse_input(received_, memory_b_, b);
    // Lines of the second controller reach the processor through the first, so both need the
    // end-of-interrupt.
    if (irq_vector_ >= kSecondControllerVectors) machine_.out(pc::kPicSlaveCommand, pc::kPicEndOfInterrupt);
    machine_.out(pc::kPicMasterCommand, pc::kPicEndOfInterrupt);
    machine_.sti();
}

}  // namespace zun
