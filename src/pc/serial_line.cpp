#include "pc/serial_line.h"

namespace pc {

SerialFormat SerialFormat::from_registers(uint8_t lcr, uint16_t latch) {
    SerialFormat f;
    f.divisor = latch == 0 ? 65536 : latch;
    f.data_bits = uint8_t(5 + (lcr & 3));
    // One stop bit, or two; with five data bits "two" means one and a half.
    f.stop_half_bits = !(lcr & 0x04) ? 2 : f.data_bits == 5 ? 3 : 4;
    if (!(lcr & 0x08)) {
        f.parity = SerialParity::none;
    } else if (lcr & 0x20) {
        f.parity = (lcr & 0x10) ? SerialParity::space : SerialParity::mark;
    } else {
        f.parity = (lcr & 0x10) ? SerialParity::even : SerialParity::odd;
    }
    return f;
}

uint32_t SerialFormat::frame_half_bits() const {
    const uint32_t parity_bits = parity == SerialParity::none ? 0 : 1;
    return 2 * (1 + data_bits + parity_bits) + stop_half_bits;
}

int64_t SerialFormat::frame_ns() const {
    // One bit lasts 16 * divisor clocks of the UART's crystal.
    const int64_t clocks = int64_t(frame_half_bits()) * 8 * divisor;
    return (clocks * 1'000'000'000 + kUartClockHz - 1) / kUartClockHz;
}

}  // namespace pc
