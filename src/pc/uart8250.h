#pragma once
// An 8250 UART as a COM port of the PC: seven registers at its base port, its interrupt
// output on an IRQ line gated by OUT2, and a SerialLine behind it.
//
// The interrupt output is a level: high while an enabled condition is pending and OUT2 is
// on. Clearing IER and setting it again therefore gives the edge-triggered controller a new
// edge for a condition that is still pending. A frame leaves the transmitter in the time
// its format takes at the programmed rate on the machine's clock (7N1 at 28800 bit/s:
// 312.5 us); the end of a frame is a deadline of the machine's wait.

#include <cstdint>
#include <optional>

#include "pc/io_bus.h"
#include "pc/registration.h"
#include "pc/serial_line.h"

namespace pc {

class Machine;

struct ComPort {
    uint16_t base;
    uint8_t irq;
};
inline constexpr ComPort kCom1{0x3F8, 4};
inline constexpr ComPort kCom2{0x2F8, 3};

class Uart8250 final : public SerialPort {
public:
    // Register offsets from the base port.
    static constexpr uint16_t kData = 0;  // RBR / THR; divisor low under DLAB
    static constexpr uint16_t kIer = 1;   // divisor high under DLAB
    static constexpr uint16_t kIir = 2;
    static constexpr uint16_t kLcr = 3;
    static constexpr uint16_t kMcr = 4;
    static constexpr uint16_t kLsr = 5;
    static constexpr uint16_t kMsr = 6;
    static constexpr uint16_t kPortCount = 7;

    static constexpr uint8_t kIerReceived = 0x01;
    static constexpr uint8_t kIerTransmitEmpty = 0x02;
    static constexpr uint8_t kIerLineStatus = 0x04;
    static constexpr uint8_t kIerModemStatus = 0x08;

    static constexpr uint8_t kIirNone = 0x01;
    static constexpr uint8_t kIirModemStatus = 0x00;
    static constexpr uint8_t kIirTransmitEmpty = 0x02;
    static constexpr uint8_t kIirReceived = 0x04;
    static constexpr uint8_t kIirLineStatus = 0x06;

    static constexpr uint8_t kLcrDlab = 0x80;

    static constexpr uint8_t kMcrDtr = 0x01;
    static constexpr uint8_t kMcrRts = 0x02;
    static constexpr uint8_t kMcrOut1 = 0x04;
    static constexpr uint8_t kMcrOut2 = 0x08;
    static constexpr uint8_t kMcrLoop = 0x10;

    static constexpr uint8_t kLsrDataReady = 0x01;
    static constexpr uint8_t kLsrOverrun = 0x02;
    static constexpr uint8_t kLsrHoldingEmpty = 0x20;
    static constexpr uint8_t kLsrTransmitterEmpty = 0x40;

    static constexpr uint8_t kMsrDeltaCts = 0x01;
    static constexpr uint8_t kMsrDeltaDsr = 0x02;
    static constexpr uint8_t kMsrTrailingRi = 0x04;
    static constexpr uint8_t kMsrDeltaDcd = 0x08;

    // Maps the ports of `port` and attaches `line`, which must outlive the UART. Throws
    // std::invalid_argument when the ports belong to another device.
    Uart8250(Machine& machine, ComPort port, SerialLine& line);
    Uart8250(const Uart8250&) = delete;
    Uart8250& operator=(const Uart8250&) = delete;
    ~Uart8250() override;

    // Register access by offset, as the mapped ports do it.
    uint8_t read(uint16_t offset);
    void write(uint16_t offset, uint8_t value);

    // SerialPort: the line's side.
    void set_modem_inputs(uint8_t lines, uint8_t pulsed = 0) override;
    void receive_frame(uint8_t data) override;
    bool receive_buffer_empty() const override { return !data_ready_; }
    uint8_t unread_modem_deltas() const override { return msr_deltas_; }

    ComPort port() const { return port_; }
    const SerialFormat& format() const { return format_; }
    // Whether the line behind leads to real hardware (see SerialLine::real_time).
    bool real_time_line() const { return line_.real_time(); }
    bool irq_raised() const { return irq_high_; }
    // When the frame in the transmitter has left; Pit::kNever when none is leaving.
    int64_t next_deadline_ns() const;

private:
    uint8_t read_data();
    uint8_t read_iir();
    uint8_t read_lsr();
    uint8_t read_msr();
    void write_data(uint8_t value);
    void write_ier(uint8_t value);
    void write_lcr(uint8_t value);
    void write_mcr(uint8_t value);
    void write_latch(uint16_t latch);
    void update_format();

    void poll();
    void advance_transmitter();
    void start_frame(uint8_t value, int64_t start_ns);
    uint8_t pending_interrupt() const;  // an IIR value
    void update_irq();
    int64_t now() const;

    Machine& machine_;
    ComPort port_;
    SerialLine& line_;
    PortMapping ports_;
    Registration poll_hook_;
    Registration deadline_;
    Registration wake_fd_;

    uint8_t ier_ = 0;
    uint8_t lcr_ = 0;
    uint8_t mcr_ = 0;
    uint16_t latch_ = 0;
    SerialFormat format_;

    uint8_t rbr_ = 0;
    bool data_ready_ = false;
    bool overrun_ = false;

    std::optional<uint8_t> holding_;  // THR full
    bool shifting_ = false;           // a frame is leaving
    int64_t shift_end_ns_ = 0;
    bool line_held_ = false;  // the frame's time is over but a real port still sends it
    bool transmit_interrupt_ = false;

    uint8_t msr_lines_ = 0;
    uint8_t msr_deltas_ = 0;
    bool irq_high_ = false;
};

}  // namespace pc
