#pragma once
// The two ends of a serial cable: the UART (SerialPort) and what is plugged into it
// (SerialLine): a device model, a real tty or, in tests, a script.

#include <cstdint>

#include "pc/pit.h"

namespace pc {

// Modem-status inputs as the UART's MSR holds them (bits 4-7).
inline constexpr uint8_t kLineCts = 0x10;
inline constexpr uint8_t kLineDsr = 0x20;
inline constexpr uint8_t kLineRi = 0x40;
inline constexpr uint8_t kLineDcd = 0x80;
inline constexpr uint8_t kModemInputLines = 0xF0;

enum class SerialParity : uint8_t { none, odd, even, mark, space };

// The frame and rate that the line control register and the divisor latch give.
struct SerialFormat {
    static constexpr uint32_t kUartClockHz = 1843200;

    uint32_t divisor = 65536;  // a latch of 0 divides by 65536
    uint8_t data_bits = 5;
    SerialParity parity = SerialParity::none;
    uint8_t stop_half_bits = 2;  // 2, 3 (one and a half) or 4

    // From LCR bits 0-5 and the 16-bit latch.
    static SerialFormat from_registers(uint8_t lcr, uint16_t latch);

    uint32_t bit_rate() const { return kUartClockHz / 16 / divisor; }
    // Start bit, data, parity and stop bits.
    uint32_t frame_half_bits() const;
    // How long one frame takes on the line.
    int64_t frame_ns() const;
    uint8_t data_mask() const { return uint8_t((1u << data_bits) - 1); }

    friend bool operator==(const SerialFormat&, const SerialFormat&) = default;
};

// The UART as the far end of the cable drives it. Called only at the machine's poll points
// (from SerialLine::poll), never from another thread.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // The present levels of CTS, DSR, RI and DCD (kLine* bits). `pulsed` names lines that
    // changed and came back since the last report, so their delta bits are set all the same.
    virtual void set_modem_inputs(uint8_t lines, uint8_t pulsed = 0) = 0;
    // A whole frame has arrived (its data bits).
    virtual void receive_frame(uint8_t data) = 0;
    // Whether the receive buffer is empty, so a frame arriving now would not overrun it.
    virtual bool receive_buffer_empty() const = 0;
    // The MSR delta bits (0-3) the program has not read yet.
    virtual uint8_t unread_modem_deltas() const = 0;
};

// The peer of a UART.
class SerialLine {
public:
    virtual ~SerialLine() = default;
    // The UART that reports to this line, or nullptr when it goes.
    virtual void attach(SerialPort* port) = 0;
    // The programmed frame and rate; told once at attach and on every change.
    virtual void set_format(const SerialFormat& format) = 0;
    // DTR and RTS as the modem control register drives them; told on every change.
    virtual void set_control_lines(bool dtr, bool rts) = 0;
    // A frame begins to leave at `start_ns` and has left at `end_ns` (machine clock);
    // `data` holds only the frame's data bits.
    virtual void transmit(uint8_t data, int64_t start_ns, int64_t end_ns) = 0;
    // Whether a frame the UART counts as sent still waits in a real port's buffers.
    virtual bool transmit_pending() { return false; }
    // Runs at every poll point: reports what has become due on the line. `woken`: the
    // machine's last look found wake_fd() readable; the line reads its descriptors only then.
    virtual void poll(int64_t now_ns, bool woken) = 0;
    // When poll next has something to do; Pit::kNever when only host input can wake it.
    virtual int64_t next_deadline_ns() { return Pit::kNever; }
    // A descriptor that becomes readable when host input for the line arrives; -1 for none.
    virtual int wake_fd() const { return -1; }
    // Whether the cable leads to real hardware, where the modem lines take real time to
    // settle (select pulses must then last their time on the host's clock).
    virtual bool real_time() const { return false; }
};

}  // namespace pc
