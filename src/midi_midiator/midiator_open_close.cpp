// Choosing the serial port and model, programming the port, and starting and closing the
// interface on the first interrupt controller.

#include "midi_midiator/midiator_device.h"
#include "pc/bios_data.h"
#include "shared/dos_vectors.h"

namespace zun {

namespace {

struct ComPort {
    uint8_t number;
    uint16_t base;
    uint8_t vector;
    uint8_t unmask;
    uint8_t mask_bit;
};
constexpr std::array<ComPort, 2> kComPorts{{{1, 0x3F8, 0x0C, 0xEF, 0x10}, {2, 0x2F8, 0x0B, 0xF7, 0x08}}};

struct LineSetting {
    uint8_t divisor;  // of the 1.8432 MHz serial clock
    uint8_t line_control;
};
// The rate is 1843200 / (16 x divisor): 3 gives 38400 and 4 gives 28800.
constexpr LineSetting line_setting(uint8_t model) {
    return model == kModel114 ? LineSetting{3, 0x03} : LineSetting{4, 0x02};  // 38400 8N1, 28800 7N1
}

constexpr uint8_t kDivisorLatch = 0x80;
constexpr uint8_t kSpecificPriority = 0xC0;
constexpr uint8_t kDefaultPriority = 0xC7;  // line 7 lowest

}  // namespace

MidiatorDevice::MidiatorDevice(pc::Machine& machine, int64_t pulse_round_ns)
    : machine_(machine), pulse_round_ns_(pulse_round_ns) {
    // Both handlers are registered once and midiator_open picks one by model; they capture this,
    // so the object must outlive their use.
    isr_ = machine_.register_handler("midiator_uart_isr", [this](pc::Regs& r) { midiator_uart_isr(r); });
    isr_114_ =
        machine_.register_handler("midiator_uart_isr_114", [this](pc::Regs& r) { midiator_uart_isr_114(r); });
}

uint8_t MidiatorDevice::midiator_select_com(uint8_t n) {
    if (state_.open || n == state_.com_number) return state_.com_number;
    // n is only compared with the current number, so a different value switches to the other port:
    // from 1, n = 2 selects entry 1.
    const ComPort& c = kComPorts[state_.com_number == 1 ? 1 : 0];
    state_.com_number = c.number;
    state_.vector = c.vector;
    state_.unmask = c.unmask;
    state_.mask_bit = c.mask_bit;
    for (uint16_t i = 0; i < state_.ports.size(); ++i) state_.ports[i] = uint16_t(c.base + i);
    return state_.com_number;
}

void MidiatorDevice::midiator_set_timing(uint8_t pulse_delay, uint8_t line) {
    state_.pulse_delay = pulse_delay;
    // Bit 0 of line picks the modem line held on at rest: 0 gives 1 (DTR), 1 gives 2 (RTS).
    state_.idle_pattern = uint8_t((line & 1) + 1);
}

uint8_t MidiatorDevice::midiator_set_model(uint8_t model) {
    const uint8_t held = state_.model;
    // midiator_open takes the line format and the handler from the model, so the model must not
    // change while the port is open.
    if (!state_.open) state_.model = model;
    return held;
}

// midiator_get_byte finds the oldest byte at rx_write - rx_count, so a zero count empties the ring
// whatever bytes it holds.
void MidiatorDevice::clear_flags_and_ring() {
    state_.rx_count = 0;
    state_.rx_write = 0;
    state_.transmit_busy = 0;
    state_.ack_pending = 0;
}

const MidiatorState* MidiatorDevice::midiator_open() {
    machine_.cli();
    const uint8_t mask = machine_.in(pc::kPicMasterMask);
    // The line is masked before the port is touched, and it stays masked on success until
    // midiator_start.
    machine_.out(pc::kPicMasterMask, uint8_t(mask | state_.mask_bit));
    set_reg(kInterruptEnable, 0);
    set_reg(kModemControl, 0);
    const LineSetting line = line_setting(state_.model);
    // With the latch bit set, offsets 0 and 1 are the divisor; the later line control write turns
    // them back into data and interrupt enable.
    set_reg(kLineControl, kDivisorLatch);
    set_reg(kDivisorLow, line.divisor);
    set_reg(kDivisorHigh, 0);
    set_reg(kLineControl, line.line_control);
    // A port that does not keep its line control is no serial port (or one whose host side
    // could not be opened): the open fails with the controller as it was.
    if (reg(kLineControl) != line.line_control) {
        machine_.out(pc::kPicMasterMask, mask);
        machine_.sti();
        return nullptr;
    }
    clear_flags_and_ring();
    // OUT2 stays off here, so the port cannot interrupt before midiator_start.
    set_reg(kModemControl, state_.idle_pattern);
    state_.open = 1;
    // Saved only on the first open: a second open without a close would otherwise keep our own
    // handler as the previous one.
    if (!vector_replaced_) previous_vector_ = dos_get_vector(machine_, state_.vector);
    vector_replaced_ = true;
    dos_set_vector(machine_, state_.vector, state_.model == kModel114 ? isr_114_ : isr_);
    machine_.sti();
    return &state_;
}

void MidiatorDevice::midiator_delay(uint8_t n) {
    // Only the low six bits count, and zero becomes one: 40h waits for one tick change. The first
    // change may come at once, so n = 6 lasts between five and six tick periods.
    int changes = n & 0x3F;
    if (changes == 0) changes = 1;
    const pc::Segment bda(machine_.memory(), pc::kBiosDataSegment);
    uint8_t seen = bda.u8(pc::kBdaTickCount);
    while (changes > 0) {
        machine_.wait_for_event();
        const uint8_t now = bda.u8(pc::kBdaTickCount);
        if (now != seen) {
            seen = now;
            --changes;
        }
    }
}

void MidiatorDevice::midiator_start() {
    machine_.cli();
    clear_flags_and_ring();
    // These reads are made for their side effects: they clear old modem changes, received bytes
    // and a pending interrupt before the enables go on.
    reg(kModemStatus);
    reg(kData);
    reg(kData);
    reg(kInterruptId);
    set_reg(kModemControl, uint8_t(state_.idle_pattern | kOut2));
    set_reg(kInterruptEnable, kReceiveAndModemInterrupts);
    machine_.out(pc::kPicMasterMask, uint8_t(machine_.in(pc::kPicMasterMask)&state_.unmask));
    // The line below the serial line becomes the lowest: the serial line is served first.
    machine_.out(pc::kPicMasterCommand, uint8_t(kSpecificPriority + ((state_.vector - 1) & 7)));
    machine_.sti();
}

void MidiatorDevice::midiator_close() {
    machine_.cli();
    machine_.out(pc::kPicMasterMask, uint8_t(machine_.in(pc::kPicMasterMask) | state_.mask_bit));
    machine_.out(pc::kPicMasterCommand, kDefaultPriority);
    set_reg(kInterruptEnable, 0);
    set_reg(kModemControl, 0);
    state_.open = 0;
    // Restored only after the line is masked and the port's interrupts are off; the flag keeps a
    // close without an open from writing an unset vector.
    if (vector_replaced_) dos_set_vector(machine_, state_.vector, previous_vector_);
    vector_replaced_ = false;
    machine_.sti();
}

}  // namespace zun
