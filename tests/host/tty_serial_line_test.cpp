/*
 * Runs a serial line on the slave side of a pseudo-terminal, with the test holding the master as
 * the far end. Data bytes really pass through the tty, while a fake driver plays the modem lines
 * and transmitter status, which a pseudo-terminal lacks. Most tests connect the line to an
 * emulated UART at COM2 and act through its registers, as a program on the machine would. The
 * machine's clock is fake and moves only when told, but the thread waiting for line changes runs
 * in real time, so tests poll until its effect shows.
 */
#include "host/tty_serial_line.h"

// termios2 to read back what the line programmed; no <termios.h> in this file.
#include <asm/termbits.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "host/fake_serial_driver.h"
#include "host/midiator_host.h"
#include "pc/machine.h"
#include "pc/midiator_model.h"
#include "pc/uart8250.h"

namespace host {
namespace {

using U = pc::Uart8250;

// A pseudo-terminal: the line opens its slave, the test plays the far end on the master.
struct Pty {
    // If any setup step fails, slave stays empty; the master is closed by the destructor even
    // then.
    int master = -1;
    std::string slave;
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slave = ::ptsname(master);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    // The master is non-blocking, so this returns what has arrived so far instead of waiting for
    // more.
    std::vector<uint8_t> read_all() {
        std::vector<uint8_t> got;
        uint8_t b;
        while (::read(master, &b, 1) == 1) got.push_back(b);
        return got;
    }
};

pc::SerialFormat line_of(uint8_t model) { return pc::midiator_model_info(model).format; }

// Polls until `done` holds, for the waiting thread's sake; a second of host time at most.
bool poll_until(pc::Machine& m, const std::function<bool()>& done) {
    // This limit uses the host's clock because the machine's fake one stands still here and would
    // never end the loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        m.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Member order matters: members are destroyed in reverse, so the UART goes before the line and
// machine it refers to, and the pseudo-terminal outlives the line.
struct TtyCom2 {
    Pty pty;
    pc::FakeClock clock;
    pc::Machine machine{clock};
    test::FakeSerialDriver* driver = nullptr;
    std::unique_ptr<TtySerialLine> line;
    std::unique_ptr<U> uart;

    explicit TtyCom2(uint8_t model, const std::function<void(test::FakeSerialDriver&)>& setup = {}) {
        auto fake = std::make_unique<test::FakeSerialDriver>();
        // The pointer is kept before ownership moves into open(), and it may be used only while
        // the line lives.
        driver = fake.get();
        // Settings go in before the line opens, so it cannot act on the defaults first.
        if (setup) setup(*fake);
        std::string error;
        line = TtySerialLine::open(pty.slave, line_of(model), error, std::move(fake));
        EXPECT_TRUE(line) << error;
        if (line) uart = std::make_unique<U>(machine, pc::kCom2, *line);
    }
    uint8_t in(uint16_t offset) { return machine.in(uint16_t(pc::kCom2.base + offset)); }
    void out(uint16_t offset, uint8_t v) { machine.out(uint16_t(pc::kCom2.base + offset), v); }
    // While DLAB is set, the first two offsets hold the divisor's low and high bytes; the last
    // write clears DLAB and sets the format. Divisor 4 gives 115200 / 4 = 28800 baud and 3 gives
    // 38400; LCR 0x02 means seven data bits, 0x03 eight.
    void program(uint8_t divisor, uint8_t lcr) {
        out(U::kLcr, U::kLcrDlab);
        out(U::kData, divisor);
        out(U::kIer, 0);
        out(U::kLcr, lcr);
    }
};

TEST(TtySerialLine, APathThatIsNoUsableSerialPortFailsWithAReason) {
    Pty pty;
    ASSERT_FALSE(pty.slave.empty());
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/nonexistent/ttyS9", "No such file"},
        {"/dev/null", "not a serial port"},
        {pty.slave, "no modem control lines"},  // a pseudo-terminal has none
    };
    for (const Case& c : cases) {
        std::string error;
        // No fake driver is passed, so the pseudo-terminal is refused here although TtyCom2 can
        // open one.
        EXPECT_EQ(TtySerialLine::open(c.path, line_of(103), error), nullptr) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TtySerialLine, ProgramsTheCustomRatesOfBothLines) {
    Pty pty;
    const int fd = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const uint8_t model : std::initializer_list<uint8_t>{uint8_t(103), uint8_t(114)}) {
        std::string error;
        ASSERT_TRUE(program_serial_tty(fd, line_of(model), error)) << error;
        struct termios2 t {};
        ASSERT_EQ(::ioctl(fd, TCGETS2, &t), 0);
        EXPECT_EQ(t.c_ospeed, model == 114 ? 38400u : 28800u);
        // BOTHER says that the rate is the number in c_ospeed; 28800 has no constant of its own
        // among the standard rates.
        EXPECT_EQ(t.c_cflag & CBAUD, tcflag_t(BOTHER));
        EXPECT_EQ(t.c_cflag & (CRTSCTS | CSTOPB | PARENB), 0u);  // no flow control, 1 stop, no parity
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    }
    ::close(fd);
}

TEST(TtySerialLine, ControlLinesAndFramesGoToThePort) {
    TtyCom2 c(103);
    ASSERT_TRUE(c.uart);
    EXPECT_TRUE(c.uart->real_time_line());
    c.program(4, 0x02);
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    c.out(U::kMcr, U::kMcrRts | U::kMcrOut2);
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    c.out(U::kData, 0x90);  // seven data bits leave
    // 0x90 without its top bit is 0x10.
    EXPECT_EQ(c.pty.read_all(), (std::vector<uint8_t>{0x10}));
    // Two calls with every line off come before the first MCR write. OUT2 is not passed on to the
    // port, and each MCR write replaces both lines at once.
    EXPECT_EQ(c.driver->lines_set(), (std::vector<int>{0, 0, TIOCM_DTR, TIOCM_RTS, TIOCM_DTR}));
}

TEST(TtySerialLine, TheTransmitterIsEmptyOnlyOnceThePortHasSentTheFrame) {
    for (const bool lsr : {true, false}) {
        TtyCom2 c(114, [lsr](test::FakeSerialDriver& d) { d.offers_lsr = lsr; });
        ASSERT_TRUE(c.uart);
        c.program(3, 0x03);
        c.driver->set_transmitter_empty(false);
        c.out(U::kData, 0x90);
        // By the UART's timing alone the frame is long finished, so a busy transmitter can now
        // only come from the port.
        c.clock.advance_ns(1'000'000);  // well past the frame's own time
        if (lsr) {
            EXPECT_EQ(c.in(U::kLsr)&U::kLsrTransmitterEmpty, 0);
            // While the port is still busy, the machine is to wake and ask again after this
            // interval.
            EXPECT_EQ(c.machine.next_deadline_ns() - c.clock.now_ns(), TtySerialLine::kDrainIntervalNs);
            c.driver->set_transmitter_empty(true);
        }
        EXPECT_EQ(c.in(U::kLsr)&U::kLsrTransmitterEmpty, U::kLsrTransmitterEmpty);
        EXPECT_EQ(c.driver->drains(), lsr ? 0 : 1);  // without the status, a drain waits for it
    }
}

TEST(TtySerialLine, ModemChangesWakeTheMachineAndShortPulsesStillSetTheirDeltas) {
    TtyCom2 c(114);
    ASSERT_TRUE(c.uart);
    // Reading MSR clears its delta bits, so that those seen later come from the changes made
    // below.
    c.in(U::kMsr);
    // The thread must be waiting before the lines change; otherwise the test would not show that a
    // change wakes it.
    ASSERT_TRUE(poll_until(c.machine, [&] { return c.driver->waits() > 0; }));
    EXPECT_TRUE(c.line->waits_for_lines());
    c.driver->change(TIOCM_CTS, {1, 0, 0, 0});
    ASSERT_TRUE(poll_until(c.machine, [&] { return c.uart->unread_modem_deltas() != 0; }));
    EXPECT_EQ(c.in(U::kMsr), pc::kLineCts | U::kMsrDeltaCts);
    // DSR went on and off and RI rang once between two looks.
    c.driver->change(TIOCM_CTS, {0, 2, 1, 0});
    ASSERT_TRUE(poll_until(c.machine, [&] { return c.uart->unread_modem_deltas() != 0; }));
    // The level bits show only CTS, as DSR and RI are off again; their counters alone set the DSR
    // delta and the trailing edge of RI.
    EXPECT_EQ(c.in(U::kMsr), pc::kLineCts | U::kMsrDeltaDsr | U::kMsrTrailingRi);
}

TEST(TtySerialLine, WithoutAWaitingThreadTheLinesAreLookedAtAfterEachFrame) {
    TtyCom2 c(103, [](test::FakeSerialDriver& d) { d.offers_wait = false; });
    ASSERT_TRUE(c.uart);
    // The line learns only by trying that the driver cannot wait, so this polls until it has given
    // up on the thread.
    ASSERT_TRUE(poll_until(c.machine, [&] { return !c.line->waits_for_lines(); }));
    c.program(4, 0x02);
    c.in(U::kMsr);
    EXPECT_EQ(c.machine.next_deadline_ns(), c.machine.next_tick_deadline_ns());  // nothing sent yet
    c.out(U::kData, 0x40);
    c.machine.poll();
    // Sending a frame starts the timed looks; before it, the only deadline was the machine's tick.
    EXPECT_LE(c.machine.next_deadline_ns(), c.clock.now_ns() + TtySerialLine::kLookIntervalNs);
    c.driver->change(TIOCM_RNG);
    c.clock.advance_ns(TtySerialLine::kLookIntervalNs);
    c.machine.poll();
    c.driver->change(0);
    c.clock.advance_ns(TtySerialLine::kLookIntervalNs);
    c.machine.poll();
    // RI was on at one look and off at the next. MSR reports only the trailing edge of RI, so
    // nothing else is set.
    EXPECT_EQ(c.in(U::kMsr), U::kMsrTrailingRi);
}

TEST(TtySerialLine, AReceivedByteComesWithTheDcdReadWhenItIsTaken) {
    TtyCom2 c(103);
    ASSERT_TRUE(c.uart);
    c.program(4, 0x02);
    c.driver->change(TIOCM_CD);
    const uint8_t bytes[] = {0x10, 0x3C};
    // Both bytes are in the tty from the start, but the second must not be taken until the program
    // has read the first.
    ASSERT_EQ(::write(c.pty.master, bytes, 2), 2);
    ASSERT_TRUE(poll_until(c.machine, [&] { return !c.uart->receive_buffer_empty(); }));
    EXPECT_EQ(c.in(U::kMsr)&pc::kLineDcd, pc::kLineDcd);
    EXPECT_EQ(c.in(U::kData), 0x10);
    // DCD drops between the two bytes, so the second must come with the new level, not the one
    // present when it was written.
    c.driver->change(0);
    // The tty is read only after a look at the descriptors found it readable.
    c.clock.advance_ns(TtySerialLine::kReadIntervalNs);
    for (int k = 0; k < 20; ++k) c.machine.poll();
    // The read interval has passed, but the machine has not looked at its descriptors again, so
    // the byte stays in the tty.
    EXPECT_TRUE(c.uart->receive_buffer_empty());
    c.clock.advance_ns(pc::Machine::kLookIntervalNs);
    ASSERT_TRUE(poll_until(c.machine, [&] { return !c.uart->receive_buffer_empty(); }));
    EXPECT_EQ(c.in(U::kLsr)&U::kLsrOverrun, 0);  // the second waited for the first
    EXPECT_EQ(c.in(U::kMsr)&pc::kLineDcd, 0);
    EXPECT_EQ(c.in(U::kData), 0x3C);
}

TEST(TtySerialLine, ClosingEndsTheWaitingThread) {
    auto c = std::make_unique<TtyCom2>(103);
    ASSERT_TRUE(c->uart);
    ASSERT_TRUE(poll_until(c->machine, [&] { return c->driver->waits() > 0; }));
    // The UART uses the line, so it has to go first.
    c->uart.reset();
    c->line.reset();  // returns only once the thread has ended
    SUCCEED();
}

TEST(MidiatorHost, ATtyThatCannotBeOpenedInstallsNothing) {
    pc::FakeClock clock;
    pc::Machine machine{clock};
    ::setenv("ZUN_COM2", "/nonexistent/ttyS1", 1);
    std::string error;
    const MidiatorPort port = install_midiator_port(machine, 2, 103, error);
    ::unsetenv("ZUN_COM2");
    EXPECT_FALSE(port.ok());
    // rfind with position 0 tests for a prefix: the message must begin with the variable's name
    // and the path.
    EXPECT_EQ(error.rfind("ZUN_COM2: /nonexistent/ttyS1", 0), 0u) << error;
    // A failed install must leave the COM2 addresses unmapped, so the machine sees no port there.
    EXPECT_FALSE(machine.io().is_mapped(pc::kCom2.base));
    EXPECT_EQ(midiator_tty_variable(pc::kCom1), "ZUN_COM1");
}

}  // namespace
}  // namespace host
