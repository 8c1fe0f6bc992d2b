#pragma once
// The MIDI layer of the MPU-401 build: two 8 KB output queues (A and B) pumped into an
// MPU-401 compatible interface in UART mode, and input by interrupt, one byte per interrupt,
// parsed at once.

#include <cstdint>

#include "pc/machine.h"
#include "shared/midi_layer.h"
#include "shared/output_queue.h"
#include "shared/received_midi.h"

namespace zun {

class MpuMidiLayer final : public MidiLayer {
public:
    static constexpr uint16_t kQueueSize = 0x2000;
    static constexpr uint16_t kQueueA = 0x0000;  // offsets in the queue segment
    static constexpr uint16_t kQueueB = 0x2000;
    // Every wait for the interface gives up after this many status reads.
    static constexpr uint32_t kWaitReads = 65535;
    // The pause after the UART-mode command.
    static constexpr int64_t kUartModePauseNs = 1'000'000;
    // Bit 4 of out_port_select chooses output B.
    static constexpr uint8_t kPortSelectBits = 0x10;

    MpuMidiLayer(pc::Machine& machine, pc::Segment ds, ReceivedMidi& received, pc::Segment memory_b);
    MpuMidiLayer(const MpuMidiLayer&) = delete;
    MpuMidiLayer& operator=(const MpuMidiLayer&) = delete;

    uint16_t midi_open() override;
    void midi_close() override;
    void midi_queue_byte(uint8_t b) override;
    void midi_queue_all(uint8_t b) override;
    void midi_pump() override;
    void midi_flush() override;
    void midi_send_now(uint8_t b) override;
    uint8_t midi_busy() override;
    bool midi_output_pending() const override { return !queue_a_.empty() || !queue_b_.empty(); }
    uint8_t port_select_bits() const override { return kPortSelectBits; }

    // The interrupt handler of the interface's input.
    void mpu_input_irq(pc::Regs& regs);

    const OutputQueue& queue_a() const { return queue_a_; }
    const OutputQueue& queue_b() const { return queue_b_; }

private:
    struct Output {
        OutputQueue& queue;
        uint8_t port_bit;
        uint8_t select_command;
    };

    bool mpu_uart_mode();
    bool wait_ready();
    void pump_one(const Output& out);
    void append(OutputQueue& queue, uint8_t b);
    void flush_queue(const OutputQueue& queue, bool both_selects);
    void keep_masks();
    void restore_masks();
    uint8_t output_ports() const;

    pc::Machine& machine_;
    pc::Segment ds_;
    ReceivedMidi& received_;
    pc::Segment memory_b_;
    OutputQueue queue_a_;
    OutputQueue queue_b_;

    // Kept at open: ports, vector and controller masks, for the handler and for close.
    uint16_t status_port_ = 0x331;
    uint8_t irq_vector_ = 0;
    pc::FarPtr previous_handler_{};
    uint8_t kept_master_mask_ = 0;
    uint8_t kept_slave_mask_ = 0;
};

}  // namespace zun
