#pragma once
// An MPU-401 compatible interface card with two outputs (A and B) and one input, as UART-mode
// software sees it: the data port at the base, the status and command port after it.
// Status bit 6 is set while the card cannot take a byte, bit 7 is clear while a received
// byte waits; each waiting byte raises the card's interrupt request line. A byte written to
// the data port leaves stamped with the moment the machine is running (its due time).

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/io_bus.h"
#include "pc/midi_connectors.h"
#include "pc/registration.h"

namespace pc {

class Machine;

// The IRQ line that an interrupt vector belongs to: 08h-0Fh = IRQ 0-7, 70h-77h = IRQ 8-15.
std::optional<uint8_t> irq_for_vector(uint8_t vector);

class Mpu401 {
public:
    static constexpr uint8_t kStatusBusy = 0x40;     // cannot take a command or data byte
    static constexpr uint8_t kStatusNoInput = 0x80;  // no received byte waiting
    static constexpr uint8_t kCmdReset = 0xFF;
    static constexpr uint8_t kCmdUartMode = 0x3F;
    static constexpr uint8_t kCmdSelectA = 0x01;
    static constexpr uint8_t kCmdSelectB = 0x02;
    static constexpr uint8_t kAcknowledge = 0xFE;
    // Received bytes the card holds before it drops new ones.
    static constexpr size_t kInputCapacity = 4096;

    // Maps the ports at `base` and `base` + 1 and drains the connectors' input at every poll
    // point. `irq` is the request line, or none when the jumper names no line.
    Mpu401(Machine& machine, uint16_t base, std::optional<uint8_t> irq, MidiConnectors& connectors);
    Mpu401(const Mpu401&) = delete;
    Mpu401& operator=(const Mpu401&) = delete;
    ~Mpu401();

    uint8_t read_data();
    uint8_t read_status();
    void write_data(uint8_t b);
    void write_command(uint8_t cmd);
    // Takes what the host input has received; run at poll points.
    void poll_input();

    bool uart_mode() const { return uart_; }
    int selected_output() const { return output_; }
    size_t input_waiting() const { return input_.size(); }
    uint64_t status_reads() const { return status_reads_; }

    // Test controls: the card reports busy on every status read while `stuck`, or on the
    // next `reads` status reads.
    void set_stuck_busy(bool stuck) { stuck_busy_ = stuck; }
    void busy_for_reads(uint32_t reads) { busy_reads_ = reads; }

private:
    void receive(uint8_t b, int64_t due_ns);
    void acknowledge();
    void update_irq();
    void reset();

    Machine& machine_;
    std::optional<uint8_t> irq_;
    MidiConnectors& connectors_;
    PortMapping ports_;
    Registration poll_hook_;
    Registration input_due_;
    Registration wake_fd_;

    bool uart_ = false;
    int output_ = 0;  // the select commands choose the output of the following data bytes
    // Each byte with its due time (Pit::kNever for one taken as it came), which the machine
    // learns when the program reads it.
    struct InputByte {
        uint8_t b;
        int64_t due_ns;
    };
    std::deque<InputByte> input_;
    uint8_t last_read_ = kAcknowledge;
    bool line_high_ = false;
    bool stuck_busy_ = false;
    uint32_t busy_reads_ = 0;
    uint64_t status_reads_ = 0;
};

}  // namespace pc
