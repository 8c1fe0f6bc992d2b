#include "pc/mpu401.h"

#include "pc/machine.h"

namespace pc {

std::optional<uint8_t> irq_for_vector(uint8_t vector) {
    for (uint8_t line = 0; line < kIrqLines; ++line)
        if (bios_irq_vector(line) == vector) return line;
    return std::nullopt;
}

Mpu401::Mpu401(Machine& machine, uint16_t base, std::optional<uint8_t> irq, MidiConnectors& connectors)
    : machine_(machine), irq_(irq), connectors_(connectors) {
    ports_ = machine.io().map(
        base, 2, [this, base](uint16_t port) { return port == base ? read_data() : read_status(); },
        [this, base](uint16_t port, uint8_t v) {
            if (port == base)
                write_data(v);
            else
                write_command(v);
        });
    poll_hook_ = machine.add_poll_hook([this] { poll_input(); });
    // Input that the host holds back until it is due wakes the machine then; a full card
    // takes nothing, so it names no deadline.
    input_due_ = machine.add_deadline(
        [this] { return input_.size() < kInputCapacity ? connectors_.next_input_due_ns() : Pit::kNever; });
    if (connectors.input_wake_fd() >= 0) wake_fd_ = machine.add_wake_fd(connectors.input_wake_fd());
}

Mpu401::~Mpu401() {
    if (line_high_ && irq_) machine_.lower_irq(*irq_);
}

uint8_t Mpu401::read_data() {
    if (!input_.empty()) {
        last_read_ = input_.front().b;
        machine_.note_input_due(input_.front().due_ns);
        input_.pop_front();
        // A fresh edge for the next byte, so it is taken after this one's end of interrupt.
        if (line_high_ && irq_) machine_.lower_irq(*irq_);
        line_high_ = false;
        update_irq();
    }
    return last_read_;
}

uint8_t Mpu401::read_status() {
    ++status_reads_;
    bool busy = stuck_busy_;
    if (busy_reads_ > 0) {
        --busy_reads_;
        busy = true;
    }
    uint8_t status = 0x3F;  // the low bits are not driven
    if (busy) status |= kStatusBusy;
    if (input_.empty()) status |= kStatusNoInput;
    return status;
}

void Mpu401::write_data(uint8_t b) {
    if (uart_) connectors_.send_byte_at(output_, b, machine_.due_time_ns());
}

void Mpu401::write_command(uint8_t cmd) {
    if (cmd == kCmdReset) {
        // A reset in UART mode is not acknowledged; one in the intelligent mode is.
        const bool was_uart = uart_;
        reset();
        if (!was_uart) acknowledge();
        return;
    }
    if (uart_) {
        if (cmd == kCmdSelectA) output_ = 0;
        if (cmd == kCmdSelectB) output_ = 1;
        return;  // other commands mean nothing in UART mode
    }
    if (cmd == kCmdUartMode) uart_ = true;
    acknowledge();
}

// The acknowledge waits in the data port without an interrupt: software that sends a command
// reads it back with interrupts off, and a request latched for a byte already gone would
// reach the input handler with nothing to read.
void Mpu401::acknowledge() {
    if (input_.size() < kInputCapacity) input_.push_back({kAcknowledge, Pit::kNever});
}

// The ring is drained at every poll point; its wake descriptor is read only when a look
// found it readable.
void Mpu401::poll_input() {
    if (!wake_fd_.active() || machine_.take_ready(connectors_.input_wake_fd()))
        connectors_.clear_input_wake();
    // What does not fit waits in the host's ring for a later poll.
    while (input_.size() < kInputCapacity) {
        const int64_t due = connectors_.next_input_due_ns();
        auto b = connectors_.receive_byte();
        if (!b) break;
        if (uart_) receive(*b, due);  // the intelligent mode's input is not modelled
    }
}

void Mpu401::receive(uint8_t b, int64_t due_ns) {
    if (input_.size() >= kInputCapacity) return;
    input_.push_back({b, due_ns});
    update_irq();
}

void Mpu401::update_irq() {
    if (!irq_ || line_high_ || input_.empty()) return;
    line_high_ = true;
    machine_.raise_irq(*irq_);
}

void Mpu401::reset() {
    uart_ = false;
    output_ = 0;
    input_.clear();
    if (line_high_ && irq_) machine_.lower_irq(*irq_);
    line_high_ = false;
}

}  // namespace pc
