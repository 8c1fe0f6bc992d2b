#pragma once
// A real serial port behind the emulated UART: the UART's format becomes the tty's termios2
// (any rate, 28800 and 38400 included), DTR and RTS go out with TIOCMSET, frames are written
// as they start, and the transmitter counts as empty only once the port has sent them
// (TIOCSERGETLSR, or a drain where the driver lacks it). Modem-input changes wake the
// machine from a thread blocked in TIOCMIWAIT where the driver offers it; the lines are read
// at poll points, with TIOCGICOUNT's counters so that a short pulse between two looks still
// sets its delta bit. A received byte's DCD is the level read when the byte is passed on.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "host/serial_tty_driver.h"
#include "host/tty_modem_lines.h"
#include "pc/serial_line.h"

namespace host {

// Programs an open tty for `format` with termios2: raw bytes, no flow control of its own,
// the rate as a custom one. On failure `error` says why.
bool program_serial_tty(int fd, const pc::SerialFormat& format, std::string& error);

class TtySerialLine final : public pc::SerialLine {
public:
    // How often the tty is asked for input at most.
    static constexpr int64_t kReadIntervalNs = 50'000;
    // How often the lines are looked at after a frame where no thread waits for them.
    static constexpr int64_t kLookIntervalNs = 100'000;
    static constexpr int64_t kLookAfterFrameNs = 50'000'000;
    // How often a port that still sends is asked whether it is done.
    static constexpr int64_t kDrainIntervalNs = 20'000;

    // Opens `path` and programs it for `format` with DTR and RTS off. A path that cannot be
    // opened, is no tty, or has no modem lines to drive gives null, and `error` says why.
    // `driver` answers the modem-line requests; the kernel's when none is given.
    static std::unique_ptr<TtySerialLine> open(const std::string& path, const pc::SerialFormat& format,
                                               std::string& error,
                                               std::unique_ptr<SerialTtyDriver> driver = nullptr);
    ~TtySerialLine() override;
    TtySerialLine(const TtySerialLine&) = delete;
    TtySerialLine& operator=(const TtySerialLine&) = delete;

    void attach(pc::SerialPort* port) override;
    void set_format(const pc::SerialFormat& format) override;
    void set_control_lines(bool dtr, bool rts) override;
    void transmit(uint8_t data, int64_t start_ns, int64_t end_ns) override;
    bool transmit_pending() override;
    void poll(int64_t now_ns, bool woken) override;
    int64_t next_deadline_ns() override;
    int wake_fd() const override { return epoll_fd_; }
    bool real_time() const override { return true; }

    // Calls on the port that failed after it was opened (a lost USB adapter).
    uint32_t failures() const { return failures_; }
    // Whether a thread waits for the modem lines (TIOCMIWAIT works on this driver).
    bool waits_for_lines() const { return waiter_works_.load(); }

private:
    TtySerialLine() = default;
    bool start_waiter(std::string& error);
    void stop_waiter();
    void wait_for_changes();
    TtyModemLook look_at_lines();
    void read_input();
    void watch_input(bool on);
    void report_lines();

    std::string path_;
    std::unique_ptr<SerialTtyDriver> driver_;
    int fd_ = -1;
    int event_fd_ = -1;  // written by the waiting thread
    int epoll_fd_ = -1;  // readable when the tty has input or the thread saw a change
    pc::SerialPort* port_ = nullptr;

    std::thread waiter_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> waiter_done_{true};
    std::atomic<bool> waiter_works_{true};
    std::atomic<uint32_t> changes_{0};  // counted by the thread after it writes event_fd_
    uint32_t changes_seen_ = 0;

    TtyModemLines lines_;
    bool has_counts_ = true;
    bool has_lsr_ = true;
    bool output_pending_ = false;
    bool input_watched_ = false;
    bool input_ready_ = false;  // a look found the line readable since the last read
    int64_t now_ns_ = 0;
    int64_t last_look_ns_ = std::numeric_limits<int64_t>::min() / 2;  // long ago
    int64_t last_read_ns_ = std::numeric_limits<int64_t>::min() / 2;
    int64_t look_until_ns_ = 0;  // where no thread waits: look at the lines until then
    uint32_t failures_ = 0;
};

}  // namespace host
