#pragma once
// The MIDIATOR device layer on an 8250 serial port of the emulated PC: it programs the port
// through its registers, selects the interface's output port by pulses on DTR and RTS before
// each byte, and receives through its serial interrupt handlers on the first controller.

#include <array>
#include <cstdint>

#include "midi_midiator/midiator_device_layer.h"
#include "pc/machine.h"

namespace zun {

// The bits that the select pulses before a byte carry, in order.
struct SelectPulses {
    std::array<uint8_t, 3> bits{};
    uint8_t count = 0;
    friend bool operator==(const SelectPulses&, const SelectPulses&) = default;
};

// Rules A, B and C by model, for a byte to a new port or to the port of the last byte.
SelectPulses select_pulses(uint8_t model, bool new_port, uint8_t port, uint8_t b);

class MidiatorDevice final : public MidiatorDeviceLayer {
public:
    // Every wait of the layer ends after this many tests or this much machine time, well
    // above one frame with its pulses, whichever comes first.
    static constexpr uint32_t kWaitTests = 65535;
    static constexpr int64_t kWaitNs = 50'000'000;

    // `pulse_round_ns` is the real time of one round of the pulse-delay loop: what a round
    // took on the PCs the timing was set for when a real interface is on the line, 0 for one
    // that needs no time to see a pulse.
    MidiatorDevice(pc::Machine& machine, int64_t pulse_round_ns);
    MidiatorDevice(const MidiatorDevice&) = delete;
    MidiatorDevice& operator=(const MidiatorDevice&) = delete;

    uint8_t midiator_select_com(uint8_t n) override;
    void midiator_set_timing(uint8_t pulse_delay, uint8_t line) override;
    uint8_t midiator_set_model(uint8_t model) override;
    const MidiatorState* midiator_open() override;
    void midiator_delay(uint8_t n) override;
    void midiator_start() override;
    void midiator_close() override;
    uint16_t midiator_get_byte() override;
    uint8_t midiator_busy() override;
    uint16_t midiator_send(uint8_t port, uint8_t b) override;
    bool wait_until(const std::function<bool()>& done) override;

    // The serial interrupt handlers: models other than 114, and model 114.
    void midiator_uart_isr(pc::Regs& regs);
    void midiator_uart_isr_114(pc::Regs& regs);

    const MidiatorState& state() const { return state_; }

private:
    uint8_t reg(SerialRegister r) { return machine_.in(state_.port(r)); }
    void set_reg(SerialRegister r, uint8_t v) { machine_.out(state_.port(r), v); }
    void clear_flags_and_ring();
    void pulse(uint8_t v);
    void half_pulse_wait();
    void service_uart(bool model_114);
    void store_received(uint8_t b);

    pc::Machine& machine_;
    int64_t pulse_round_ns_;
    MidiatorState state_;
    pc::FarPtr isr_{};
    pc::FarPtr isr_114_{};
    // The vector open replaced, put back at close.
    pc::FarPtr previous_vector_{};
    bool vector_replaced_ = false;
};

}  // namespace zun
