#pragma once
// Turns looks at a serial tty's modem inputs (TIOCMGET and, where the driver keeps them,
// TIOCGICOUNT's counters) into what the UART's modem status register shows: the levels and
// the lines that changed and came back between two looks, whose delta bits must still be set.

#include <array>
#include <cstdint>
#include <optional>

namespace host {

struct TtyModemLook {
    int tiocm = 0;  // TIOCM_* bits as TIOCMGET reports them
    // Changes counted by the driver for CTS, DSR, RI and DCD, in that order.
    std::optional<std::array<int, 4>> counts;
};

struct ModemInputs {
    uint8_t lines = 0;   // kLine* bits
    uint8_t pulsed = 0;  // as for SerialPort::set_modem_inputs
    friend bool operator==(const ModemInputs&, const ModemInputs&) = default;
};

// The kLine* bits of TIOCM_* bits.
uint8_t modem_inputs_from_tiocm(int tiocm);

class TtyModemLines {
public:
    // The first look only sets the levels.
    ModemInputs look(const TtyModemLook& look);

private:
    bool seen_ = false;
    uint8_t lines_ = 0;
    std::optional<std::array<int, 4>> counts_;
};

}  // namespace host
