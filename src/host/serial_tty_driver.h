#pragma once
// The modem-line and line-status requests that a serial tty's driver answers, each as its
// ioctl (-1 with errno on failure). Apart from the rest of the tty so that tests can stand
// in for a driver that a pseudo-terminal lacks.

#include <array>

namespace host {

class SerialTtyDriver {
public:
    virtual ~SerialTtyDriver() = default;
    virtual int set_lines(int fd, int tiocm);                    // TIOCMSET
    virtual int get_lines(int fd, int& tiocm);                   // TIOCMGET
    virtual int get_counts(int fd, std::array<int, 4>& counts);  // TIOCGICOUNT: CTS, DSR, RI, DCD
    virtual int wait_for_change(int fd, int tiocm_mask);         // TIOCMIWAIT
    virtual int transmitter_empty(int fd, bool& empty);          // TIOCSERGETLSR
    virtual int drain(int fd);                                   // what tcdrain does
};

}  // namespace host
