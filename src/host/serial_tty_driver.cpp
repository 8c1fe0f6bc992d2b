/*
 * Passes each modem-line or line-status request to the tty's driver as one ioctl and returns its
 * result; the queries for counts and transmitter state write their output only on success.
 */
#include "host/serial_tty_driver.h"

// The kernel's termios2 headers cannot share a file with <termios.h>, hence TCSBRK here.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace host {

int SerialTtyDriver::set_lines(int fd, int tiocm) { return ::ioctl(fd, TIOCMSET, &tiocm); }

int SerialTtyDriver::get_lines(int fd, int& tiocm) { return ::ioctl(fd, TIOCMGET, &tiocm); }

int SerialTtyDriver::get_counts(int fd, std::array<int, 4>& counts) {
    struct serial_icounter_struct c {};
    const int r = ::ioctl(fd, TIOCGICOUNT, &c);
    if (r == 0) counts = {c.cts, c.dsr, c.rng, c.dcd};
    return r;
}

int SerialTtyDriver::wait_for_change(int fd, int tiocm_mask) { return ::ioctl(fd, TIOCMIWAIT, tiocm_mask); }

int SerialTtyDriver::transmitter_empty(int fd, bool& empty) {
    unsigned int lsr = 0;
    const int r = ::ioctl(fd, TIOCSERGETLSR, &lsr);
    if (r == 0) empty = lsr & TIOCSER_TEMT;
    return r;
}

// A non-zero argument makes TCSBRK wait for the output to go out without sending a break.
int SerialTtyDriver::drain(int fd) { return ::ioctl(fd, TCSBRK, 1); }

}  // namespace host
