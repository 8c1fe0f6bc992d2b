#include "host/tty_serial_line.h"

// termios2 comes from the kernel's headers, which cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace host {

namespace {

// Interrupts the thread's TIOCMIWAIT: a close from another thread would not, as the
// waiting call holds the file open.
constexpr int kWakeSignal = SIGURG;

void ignore_signal(int) {}

std::string why() { return std::strerror(errno); }

tcflag_t size_flags(uint8_t data_bits) {
    switch (data_bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

tcflag_t parity_flags(pc::SerialParity parity) {
    switch (parity) {
    case pc::SerialParity::none: return 0;
    case pc::SerialParity::odd: return PARENB | PARODD;
    case pc::SerialParity::even: return PARENB;
    case pc::SerialParity::mark: return PARENB | CMSPAR | PARODD;
    case pc::SerialParity::space: return PARENB | CMSPAR;
    }
    return 0;
}

}  // namespace

std::unique_ptr<TtySerialLine> TtySerialLine::open(const std::string& path, const pc::SerialFormat& format,
                                                   std::string& error,
                                                   std::unique_ptr<SerialTtyDriver> driver) {
    std::unique_ptr<TtySerialLine> line(new TtySerialLine());
    line->path_ = path;
    line->driver_ = driver ? std::move(driver) : std::make_unique<SerialTtyDriver>();
    line->fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line->fd_ < 0) {
        error = path + ": " + why();
        return nullptr;
    }
    if (!::isatty(line->fd_)) {
        error = path + ": not a serial port";
        return nullptr;
    }
    ::ioctl(line->fd_, TIOCEXCL);  // no second program on the same port, where allowed
    if (!program_serial_tty(line->fd_, format, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    if (line->driver_->set_lines(line->fd_, 0) < 0) {
        error = path + ": has no modem control lines (" + why() + ")";
        return nullptr;
    }
    std::array<int, 4> counts{};
    line->has_counts_ = line->driver_->get_counts(line->fd_, counts) == 0;
    if (!line->start_waiter(error)) return nullptr;
    return line;
}

TtySerialLine::~TtySerialLine() {
    stop_waiter();
    if (fd_ >= 0) {
        driver_->set_lines(fd_, 0);
        ::close(fd_);
    }
    if (epoll_fd_ >= 0) ::close(epoll_fd_);
    if (event_fd_ >= 0) ::close(event_fd_);
}

bool program_serial_tty(int fd, const pc::SerialFormat& format, std::string& error) {
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) < 0) {
        error = "cannot read its settings (" + why() + ")";
        return false;
    }
    // Raw bytes both ways, no flow control of its own: RTS and DTR are the program's.
    t.c_iflag = IGNBRK;
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cflag = CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT) | size_flags(format.data_bits) |
                parity_flags(format.parity) | (format.stop_half_bits > 2 ? CSTOPB : 0);
    t.c_ispeed = t.c_ospeed = format.bit_rate();
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::ioctl(fd, TCSETS2, &t) < 0) {
        error = "cannot be set to " + std::to_string(format.bit_rate()) + " bit/s (" + why() + ")";
        return false;
    }
    return true;
}

bool TtySerialLine::start_waiter(std::string& error) {
    event_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_fd_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (event_fd_ < 0 || epoll_fd_ < 0) {
        error = path_ + ": cannot make its wake descriptors (" + why() + ")";
        return false;
    }
    struct epoll_event ev {};
    ev.events = EPOLLIN;
    ev.data.fd = event_fd_;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, event_fd_, &ev);
    ev.data.fd = fd_;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd_, &ev);
    input_watched_ = true;

    struct sigaction action {};
    action.sa_handler = ignore_signal;  // without SA_RESTART, so that the wait ends
    sigemptyset(&action.sa_mask);
    ::sigaction(kWakeSignal, &action, nullptr);
    waiter_done_ = false;
    waiter_ = std::thread([this] { wait_for_changes(); });
    return true;
}

void TtySerialLine::wait_for_changes() {
    const int mask = TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CD;
    while (!stop_.load()) {
        if (driver_->wait_for_change(fd_, mask) == 0) {
            changes_.fetch_add(1, std::memory_order_release);
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(event_fd_, &one, sizeof one);
        } else if (errno != EINTR) {
            waiter_works_ = false;  // the driver does not offer it: poll points look instead
            break;
        }
    }
    waiter_done_ = true;
}

void TtySerialLine::stop_waiter() {
    if (!waiter_.joinable()) return;
    stop_ = true;
    // A signal sent just before the thread enters its wait is lost, so it is sent again.
    while (!waiter_done_.load()) {
        ::pthread_kill(waiter_.native_handle(), kWakeSignal);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter_.join();
}

void TtySerialLine::attach(pc::SerialPort* port) {
    port_ = port;
    if (port_) report_lines();
}

void TtySerialLine::set_format(const pc::SerialFormat& format) {
    std::string error;
    if (!program_serial_tty(fd_, format, error)) ++failures_;
}

void TtySerialLine::set_control_lines(bool dtr, bool rts) {
    if (driver_->set_lines(fd_, (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0)) < 0) ++failures_;
}

void TtySerialLine::transmit(uint8_t data, int64_t start_ns, int64_t) {
    if (::write(fd_, &data, 1) != 1) ++failures_;
    output_pending_ = true;
    look_until_ns_ = start_ns + kLookAfterFrameNs;
}

bool TtySerialLine::transmit_pending() {
    if (!output_pending_) return false;
    if (has_lsr_) {
        bool empty = false;
        if (driver_->transmitter_empty(fd_, empty) == 0) {
            output_pending_ = !empty;
            return output_pending_;
        }
        has_lsr_ = false;
    }
    driver_->drain(fd_);  // back once all has gone
    output_pending_ = false;
    return false;
}

TtyModemLook TtySerialLine::look_at_lines() {
    TtyModemLook look;
    if (driver_->get_lines(fd_, look.tiocm) < 0) ++failures_;
    std::array<int, 4> counts{};
    if (has_counts_ && driver_->get_counts(fd_, counts) == 0) look.counts = counts;
    return look;
}

void TtySerialLine::report_lines() {
    const ModemInputs inputs = lines_.look(look_at_lines());
    last_look_ns_ = now_ns_;
    port_->set_modem_inputs(inputs.lines, inputs.pulsed);
}

void TtySerialLine::poll(int64_t now_ns, bool woken) {
    now_ns_ = now_ns;
    if (woken) input_ready_ = true;
    if (!port_) return;
    const uint32_t changes = changes_.load(std::memory_order_acquire);
    const bool changed = changes != changes_seen_;
    if (changed) {
        uint64_t count = 0;
        [[maybe_unused]] ssize_t n = ::read(event_fd_, &count, sizeof count);
        changes_seen_ = changes;
    }
    const bool looking =
        !waiter_works_.load() && now_ns < look_until_ns_ && now_ns - last_look_ns_ >= kLookIntervalNs;
    if (changed || looking) report_lines();
    read_input();
}

// One byte at a time and only into an empty receive buffer, so that the DCD read with it
// is the one the program sees; meanwhile the tty holds the rest and stops waking the
// machine, which would otherwise find it readable on every wait.
// The tty is read only after a look found it (or the thread's wake-up) readable.
void TtySerialLine::read_input() {
    const bool wanted = port_->receive_buffer_empty();
    watch_input(wanted);
    if (!wanted || !input_ready_ || now_ns_ - last_read_ns_ < kReadIntervalNs) return;
    last_read_ns_ = now_ns_;
    input_ready_ = false;
    uint8_t b = 0;
    if (::read(fd_, &b, 1) != 1) return;
    report_lines();
    port_->receive_frame(b);
    watch_input(false);
}

void TtySerialLine::watch_input(bool on) {
    if (on == input_watched_) return;
    struct epoll_event ev {};
    ev.events = EPOLLIN;
    ev.data.fd = fd_;
    ::epoll_ctl(epoll_fd_, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, fd_, &ev);
    input_watched_ = on;
}

int64_t TtySerialLine::next_deadline_ns() {
    int64_t deadline = pc::Pit::kNever;
    if (output_pending_) deadline = now_ns_ + kDrainIntervalNs;
    // Readable but not yet read: the read interval holds it back.
    if (input_ready_ && port_ && port_->receive_buffer_empty())
        deadline = std::min(deadline, last_read_ns_ + kReadIntervalNs);
    if (!waiter_works_.load() && now_ns_ < look_until_ns_)
        deadline = std::min(deadline, now_ns_ + kLookIntervalNs);
    return deadline;
}

}  // namespace host
