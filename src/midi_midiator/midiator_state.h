#pragma once
// The device layer's own record: the serial port in use, the model, the select-pulse timing,
// the last output port, the busy flags and the receive ring that the interrupt fills.

#include <array>
#include <cstdint>

namespace zun {

// Models by their number byte (101, 102, 103 and 114 in decimal).
inline constexpr uint8_t kModelNone = 0x00;
inline constexpr uint8_t kModel101 = 0x65;
inline constexpr uint8_t kModel102 = 0x66;
inline constexpr uint8_t kModel103 = 0x67;
inline constexpr uint8_t kModel114 = 0x72;

inline constexpr uint8_t kNoPort = 0xFF;
inline constexpr uint16_t kReceiveRingSize = 512;

// The serial registers by their offset from the base port.
enum SerialRegister : uint8_t {
    kData = 0,             // receive/transmit; divisor low with DLAB
    kInterruptEnable = 1,  // divisor high with DLAB
    kInterruptId = 2,
    kLineControl = 3,
    kModemControl = 4,
    kLineStatus = 5,
    kModemStatus = 6,
    kDivisorLow = 0,  // with the divisor latch bit of the line control set
    kDivisorHigh = 1,
};

// Modem control: OUT2 connects the port's interrupt line. Interrupt enable: received data
// and modem-status change, no transmitter interrupt.
inline constexpr uint8_t kOut2 = 0x08;
inline constexpr uint8_t kReceiveAndModemInterrupts = 0x09;

struct MidiatorState {
    uint8_t com_number = 1;
    uint8_t vector = 0x0C;  // IRQ 4
    uint8_t unmask = 0xEF;  // ANDed into the controller's mask register
    uint8_t mask_bit = 0x10;
    std::array<uint16_t, 7> ports{0x3F8, 0x3F9, 0x3FA, 0x3FB, 0x3FC, 0x3FD, 0x3FE};
    uint8_t open = 0;
    uint8_t model = kModel103;
    uint8_t idle_pattern = 0x01;  // DTR on, OUT2 off
    uint8_t pulse_delay = 0x10;   // rounds per half-pulse; 0 = 65536
    uint8_t last_port = kNoPort;  // survives open, start and close
    uint8_t transmit_busy = 0;
    uint8_t ack_pending = 0;
    uint16_t rx_count = 0;
    uint16_t rx_write = 0;
    std::array<uint8_t, kReceiveRingSize> rx_ring{};

    uint16_t port(SerialRegister r) const { return ports[r]; }
};

}  // namespace zun
