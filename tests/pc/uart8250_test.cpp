/*
 * Drives an emulated serial port from both ends: register reads and writes on the program's side,
 * and a scripted line on the other that delivers frames and modem changes and records what is
 * sent. Tests built on Com1 script an event, poll the machine so that the line hands it over, and
 * then look at registers, the interrupt request or the recorded frames. Register reads have side
 * effects, so the order of the checks matters: reading line status ends an overrun, reading modem
 * status ends its deltas, and reading data empties the buffer. Frame timing is checked to the
 * nanosecond on a fake clock.
 */
#include "pc/uart8250.h"

#include <gtest/gtest.h>

#include <memory>

#include "pc/machine.h"
#include "support/scripted_serial_line.h"

namespace pc {
namespace {

using test::ScriptedSerialLine;
using U = Uart8250;

constexpr uint16_t kBase = kCom1.base;
constexpr uint8_t kIrq = kCom1.irq;
constexpr uint16_t reg(uint16_t offset) { return uint16_t(kBase + offset); }

// One machine with a UART at COM1 and a scripted line. The UART is built from references to the
// machine and the line, so it is declared after them and is destroyed before them.
struct Com1 {
    FakeClock clock;
    Machine machine{clock};
    ScriptedSerialLine line;
    std::unique_ptr<Uart8250> uart;

    Com1() {
        // The clock is set before the UART exists because constructing it already reports a first
        // pair of control levels, which the line stamps with the time.
        line.clock = &clock;
        uart = std::make_unique<Uart8250>(machine, kCom1, line);
    }
    uint8_t in(uint16_t offset) { return machine.in(reg(offset)); }
    void out(uint16_t offset, uint8_t v) { machine.out(reg(offset), v); }
    // Loads the low and high divisor bytes through the data and IER addresses, which reach the
    // latch while DLAB is set. The last write sets the frame format and, given an `lcr` with bit 7
    // clear, hands both addresses back to the data and interrupt enable registers.
    void program(uint8_t divisor, uint8_t lcr) {
        out(U::kLcr, U::kLcrDlab);
        out(U::kData, divisor);
        out(U::kIer, 0);
        out(U::kLcr, lcr);
    }
    bool requested() { return machine.pic().requested(kIrq); }
};

TEST(SerialFormat, FrameTimesFollowTheLineControlAndTheDivisor) {
    struct Case {
        uint8_t lcr;
        uint16_t latch;
        uint32_t rate;
        uint32_t half_bits;
        int64_t frame_ns;
    };
    // A frame is a start bit, the data bits, a parity bit if enabled, and the stop bits, counted
    // in halves so that 1.5 stop bits fit. 7N1 is 1 + 7 + 1 = 9 bits or 18 halves, and 9 / 28800 s
    // is 312'500 ns. Fractions round up: 10 / 38400 s is 260'416.7 ns, expected as 260'417. With a
    // latch of 0 the true rate is about 1.76 and reads as 1, yet the frame time comes from the
    // unrounded rate, or it would be ten seconds.
    const Case cases[] = {
        {0x02, 4, 28800, 18, 312'500},    // 7N1: the MIDIATOR's line
        {0x03, 3, 38400, 20, 260'417},    // 8N1: model 114
        {0x1B, 12, 9600, 22, 1'145'834},  // 8E1
        {0x07, 1, 115200, 22, 95'487},    // 8N2
        {0x04, 1, 115200, 15, 65'105},    // 5N1.5
        {0x03, 0, 1, 20, 5'688'888'889},  // a latch of 0 divides by 65536
    };
    for (const Case& c : cases) {
        const SerialFormat f = SerialFormat::from_registers(c.lcr, c.latch);
        EXPECT_EQ(f.bit_rate(), c.rate) << int(c.lcr);
        EXPECT_EQ(f.frame_half_bits(), c.half_bits) << int(c.lcr);
        EXPECT_EQ(f.frame_ns(), c.frame_ns) << int(c.lcr);
    }
    // Both values enable parity with bit 3. Bit 4 then selects even, while bit 5 with bit 4 clear
    // holds the parity bit at mark.
    EXPECT_EQ(SerialFormat::from_registers(0x1B, 1).parity, SerialParity::even);
    EXPECT_EQ(SerialFormat::from_registers(0x2B, 1).parity, SerialParity::mark);
}

TEST(Uart8250, DivisorLatchSharesTheFirstTwoRegistersUnderDlab) {
    Com1 c;
    // A value other than 0 goes into IER first, because program() writes 0 to the same address and
    // a leak from the latch would show.
    c.out(U::kIer, 0x09);
    c.program(4, 0x02);
    EXPECT_EQ(c.in(U::kIer), 0x09);  // the latch did not touch IER
    EXPECT_EQ(c.uart->format().divisor, 4u);
    EXPECT_EQ(c.uart->format().data_bits, 7);
    ASSERT_FALSE(c.line.formats.empty());
    EXPECT_EQ(c.line.formats.back(), SerialFormat::from_registers(0x02, 4));
    // With DLAB on again the same two addresses must read back the latch, 4 and 0, in place of
    // received data and IER.
    c.out(U::kLcr, 0x80 | 0x03);
    EXPECT_EQ(c.in(U::kData), 4);
    EXPECT_EQ(c.in(U::kIer), 0);
    c.out(U::kIer, 0x01);  // divisor high
    // Only the high byte was written, so the low byte 4 must survive: 1 * 256 + 4 is 0x104.
    EXPECT_EQ(c.uart->format().divisor, 0x104u);
    c.out(U::kLcr, 0x03);
    EXPECT_EQ(c.in(U::kLcr), 0x03);
    EXPECT_EQ(c.in(U::kIer), 0x09);
    // Under DLAB a data write is no frame.
    EXPECT_TRUE(c.line.frames.empty());
}

TEST(Uart8250, RegistersKeepOnlyTheirBitsAndTheIdentificationIsOneWhenIdle) {
    Com1 c;
    c.out(U::kIer, 0xFF);
    EXPECT_EQ(c.in(U::kIer), 0x0F);
    // The holding register is empty at this point, so its interrupt has to be disabled before the
    // identification can read as none.
    c.out(U::kIer, 0);
    c.out(U::kMcr, 0xFF);
    EXPECT_EQ(c.in(U::kMcr), 0x1F);
    c.out(U::kMcr, 0);
    EXPECT_EQ(c.in(U::kIir), U::kIirNone);
    EXPECT_EQ(c.in(U::kLsr), U::kLsrHoldingEmpty | U::kLsrTransmitterEmpty);
    EXPECT_EQ(c.machine.in(uint16_t(kBase + 7)), 0xFF);  // no scratch register on the 8250
}

// Brings up all four interrupt sources at once and takes them away one by one, checking that the
// next in priority appears each time.
TEST(Uart8250, InterruptIdentificationGoesByPriorityAndEachSourceClearsItsOwnWay) {
    Com1 c;
    c.program(4, 0x02);
    // Enabling the transmit source while the holding register is empty makes it pending at once,
    // so it needs no scripted event.
    c.out(U::kIer, 0x0F);
    // All three events fall due at time 0, so a single poll delivers them in script order: the CTS
    // change, then two frames with no read between them.
    c.line.set_lines_at(0, kLineCts);
    c.line.receive_at(0, 0x11);
    c.line.receive_at(0, 0x22);  // overruns the first
    c.machine.poll();
    struct Step {
        uint8_t iir;
        uint16_t clearing_read;  // the read that ends this source
    };
    // clang-format off
    const Step steps[] = {
        {U::kIirLineStatus, U::kLsr},
        {U::kIirReceived, U::kData},
        {U::kIirTransmitEmpty, U::kIir},
        {U::kIirModemStatus, U::kMsr},
        {U::kIirNone, U::kIir},
    };
    // clang-format on
    for (const Step& s : steps) {
        // This check is itself a read of IIR, which ends the transmit source only when it is the
        // one reported. In the first two steps a higher source is reported, and the transmit
        // source must still be there for the third.
        EXPECT_EQ(c.in(U::kIir), s.iir);
        c.in(s.clearing_read);
    }
}

TEST(Uart8250, ReceivedFramesFillTheBufferAndAnUnreadOneIsOverrun) {
    Com1 c;
    c.program(4, 0x02);
    EXPECT_TRUE(c.uart->receive_buffer_empty());
    c.line.receive_at(0, 0xC5);  // a 7-bit frame holds no bit 7
    c.machine.poll();
    EXPECT_FALSE(c.uart->receive_buffer_empty());
    EXPECT_EQ(c.in(U::kLsr) & (U::kLsrDataReady | U::kLsrOverrun), U::kLsrDataReady);
    // 0x11 style numbers aside, the frame before this one is still unread, so the new byte
    // replaces it and sets the overrun bit. The later data read gives 0x33 and the first byte is
    // lost.
    c.line.receive_at(0, 0x33);
    c.machine.poll();
    EXPECT_EQ(c.in(U::kLsr)&U::kLsrOverrun, U::kLsrOverrun);
    EXPECT_EQ(c.in(U::kLsr)&U::kLsrOverrun, 0);  // reading the status cleared it
    EXPECT_EQ(c.in(U::kData), 0x33);
    EXPECT_EQ(c.in(U::kLsr)&U::kLsrDataReady, 0);
    EXPECT_TRUE(c.uart->receive_buffer_empty());
    c.line.receive_at(0, 0xC5);
    c.machine.poll();
    // 0xC5 is 1100'0101, and cut to seven bits it is 100'0101, or 0x45.
    EXPECT_EQ(c.in(U::kData), 0x45);
}

TEST(Uart8250, ModemStatusDeltasAreClearedOnReadAndOnlyTheEndOfARingCounts) {
    struct Case {
        uint8_t before;
        uint8_t after;
        uint8_t pulsed;
        uint8_t deltas;
    };
    // The kLine* inputs use the same bit positions as the upper half of the modem status register,
    // which is why a read can be expected as `after | deltas`. A pulsed line ends at its old
    // level, so only its delta bit tells of it.
    const Case cases[] = {
        {0, kLineCts, 0, U::kMsrDeltaCts},
        {kLineCts | kLineDsr, kLineCts, 0, U::kMsrDeltaDsr},
        {0, kLineDcd, 0, U::kMsrDeltaDcd},
        {0, kLineRi, 0, 0},  // a ring's start sets nothing
        {kLineRi, 0, 0, U::kMsrTrailingRi},
        {0, 0, kLineCts | kLineRi, U::kMsrDeltaCts | U::kMsrTrailingRi},  // short pulses
        {kLineCts, kLineCts, 0, 0},
    };
    for (const Case& k : cases) {
        Com1 c;
        c.line.set_lines_at(0, k.before);
        c.machine.poll();
        // Reaching the `before` levels may set deltas of its own. This read discards them, so that
        // the checks below see the second change alone.
        c.in(U::kMsr);
        c.line.set_lines_at(0, k.after, k.pulsed);
        c.machine.poll();
        // Asking the UART directly leaves the deltas in place, so the first register read still
        // returns them and the second returns bare levels.
        EXPECT_EQ(c.uart->unread_modem_deltas(), k.deltas) << int(k.before) << "->" << int(k.after);
        EXPECT_EQ(c.in(U::kMsr), k.after | k.deltas);
        EXPECT_EQ(c.in(U::kMsr), k.after);
    }
}

TEST(Uart8250, Out2GatesTheInterruptLine) {
    Com1 c;
    c.out(U::kIer, U::kIerModemStatus);
    c.line.set_lines_at(0, kLineDsr);
    // With interrupts off the processor does not take the request, so it stays in the controller
    // where requested() can see it.
    c.machine.cli();
    c.machine.poll();
    // The identification register names the source even while OUT2 keeps it from the interrupt
    // line, so a polling program can still find it.
    EXPECT_EQ(c.in(U::kIir), U::kIirModemStatus);
    EXPECT_FALSE(c.uart->irq_raised());
    EXPECT_FALSE(c.requested());
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    EXPECT_TRUE(c.uart->irq_raised());
    EXPECT_TRUE(c.requested());
    c.out(U::kMcr, U::kMcrDtr);
    EXPECT_FALSE(c.uart->irq_raised());
    // Ends the modem status source while OUT2 is off. Turning OUT2 on again then has nothing to
    // pass through.
    c.in(U::kMsr);
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    EXPECT_FALSE(c.uart->irq_raised());
}

// The serial handlers' way out: with a condition still pending, IER 0, end of interrupt,
// IER 09h gives the edge-triggered controller the edge it needs to interrupt again.
TEST(Uart8250, ClearingAndSettingIerGivesTheControllerANewEdge) {
    Com1 c;
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    c.out(U::kIer, 0x09);
    c.machine.cli();
    c.line.set_lines_at(0, kLineCts);
    c.machine.poll();
    // Acknowledging puts IRQ 4 in service and returns its vector, 8 + 4 = 0x0C.
    ASSERT_EQ(c.machine.pic().acknowledge(), 0x0C);
    c.line.receive_at(0, 0x40);  // arrives while the first is in service
    c.machine.poll();
    // The CTS delta ends here, but the received frame is still pending and keeps the line high.
    c.in(U::kMsr);
    EXPECT_FALSE(c.requested());  // the line never went low: no new edge
    // This order matters: IER 0 lowers the line, the end of interrupt takes IRQ 4 out of service,
    // and IER 09h raises the line again for the waiting frame.
    c.out(U::kIer, 0);
    c.machine.out(0x20, 0x20);
    c.out(U::kIer, 0x09);
    EXPECT_TRUE(c.requested());
    ASSERT_EQ(c.machine.pic().acknowledge(), 0x0C);
    EXPECT_EQ(c.in(U::kIir), U::kIirReceived);
}

TEST(Uart8250, ControlLineChangesReachTheLine) {
    Com1 c;
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);  // no change
    c.out(U::kMcr, U::kMcrRts | U::kMcrOut2);
    c.out(U::kMcr, U::kMcrOut2);  // OUT2 alone is no control line change
    c.out(U::kMcr, 0);
    using L = std::vector<std::pair<bool, bool>>;
    // The first pair comes from constructing the UART. Of the five writes, the repeated one and
    // the last, which drops just OUT2, add no entry.
    EXPECT_EQ(c.line.control_levels(), (L{{false, false}, {true, false}, {false, true}, {false, false}}));
}

// Follows two bytes through the holding and shift registers, checking the status bits just before
// and exactly at the end of a frame.
TEST(Uart8250, AFrameTakesItsTimeBeforeTheTransmitterIsEmpty) {
    struct Case {
        uint8_t divisor;
        uint8_t lcr;
        int64_t frame_ns;
        uint8_t sent;
    };
    const Case cases[] = {{4, 0x02, 312'500, 0x7F}, {3, 0x03, 260'417, 0xFF}};
    for (const Case& k : cases) {
        Com1 c;
        // A start time other than 0 shows that frame times and deadlines are absolute: the 7N1
        // frame must end at 1'312'500, not at 312'500.
        c.clock.set_ns(1'000'000);
        c.program(k.divisor, k.lcr);
        c.out(U::kData, 0xFF);
        c.out(U::kData, 0x42);  // waits in the holding register
        // The first byte has gone straight to the line and the second fills the holding register,
        // so neither empty bit may be set.
        EXPECT_EQ(c.in(U::kLsr) & (U::kLsrHoldingEmpty | U::kLsrTransmitterEmpty), 0);
        ASSERT_EQ(c.line.frames.size(), 1u);
        EXPECT_EQ(c.line.frames[0].data, k.sent);  // only the frame's data bits
        EXPECT_EQ(c.line.frames[0].end_ns - c.line.frames[0].start_ns, k.frame_ns);
        EXPECT_EQ(c.machine.next_deadline_ns(), 1'000'000 + k.frame_ns);
        // One nanosecond short of the end nothing has moved yet. The status read catches up with
        // the clock by itself, so no poll is needed after the next step.
        c.clock.advance_ns(k.frame_ns - 1);
        EXPECT_EQ(c.in(U::kLsr)&U::kLsrHoldingEmpty, 0);
        c.clock.advance_ns(1);
        EXPECT_EQ(c.in(U::kLsr) & (U::kLsrHoldingEmpty | U::kLsrTransmitterEmpty), U::kLsrHoldingEmpty);
        ASSERT_EQ(c.line.frames.size(), 2u);
        // The waiting byte starts at the very moment the first frame ends, leaving no gap between
        // frames.
        EXPECT_EQ(c.line.frames[1].start_ns, 1'000'000 + k.frame_ns);
        c.clock.advance_ns(k.frame_ns);
        EXPECT_EQ(c.in(U::kLsr)&U::kLsrTransmitterEmpty, U::kLsrTransmitterEmpty);
        // With both registers empty the UART has nothing to wake the machine for.
        EXPECT_EQ(c.uart->next_deadline_ns(), Pit::kNever);
    }
}

// Lets the machine wait with a frame on its way and checks that the clock moves by exactly one
// frame time.
TEST(Uart8250, TheMachineSleepsUntilTheFrameHasLeftAndNoLonger) {
    Com1 c;
    c.machine.out(0x43, 0x30);  // channel 0 stopped (mode 0, no count yet)
    c.program(4, 0x02);
    c.out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
    c.out(U::kIer, U::kIerTransmitEmpty);
    c.in(U::kIir);  // enabling it announced the empty holding register
    c.out(U::kData, 0x10);
    // This byte fills the holding register, so the transmit source stays quiet until the first
    // frame has ended. The expected wait is therefore one 7N1 frame, not zero and not two.
    c.out(U::kData, 0x11);
    const int64_t start = c.clock.now_ns();
    c.machine.cli();
    c.machine.wait_for_event();
    EXPECT_EQ(c.clock.now_ns(), start + 312'500);
    EXPECT_TRUE(c.requested());  // the second byte moved on: the holding register is empty
}

TEST(Uart8250, AFrameThatARealPortStillHoldsKeepsTheTransmitterBusy) {
    // A line whose only behaviour is a switch saying whether the last frame is still on its way
    // out. It is passed by reference and outlives the UART declared below it.
    struct HeldLine final : SerialLine {
        bool pending = true;
        void attach(SerialPort*) override {}
        void set_format(const SerialFormat&) override {}
        void set_control_lines(bool, bool) override {}
        void transmit(uint8_t, int64_t, int64_t) override {}
        bool transmit_pending() override { return pending; }
        void poll(int64_t, bool) override {}
    } line;
    FakeClock clock;
    Machine machine{clock};
    Uart8250 uart(machine, kCom2, line);
    uart.write(U::kLcr, U::kLcrDlab);
    uart.write(U::kData, 3);
    uart.write(U::kLcr, 0x03);
    uart.write(U::kData, 0x01);
    // 2 ms is far beyond the 260'417 ns of an 8N1 frame at divisor 3, so only the line's answer
    // can be keeping the transmitter busy.
    clock.advance_ns(2'000'000);
    EXPECT_EQ(uart.read(U::kLsr) & U::kLsrTransmitterEmpty, 0);
    EXPECT_EQ(uart.next_deadline_ns(), Pit::kNever);  // the line watches the real port
    // The clock stands still here: the next status read must ask the line again and see the
    // change.
    line.pending = false;
    EXPECT_EQ(uart.read(U::kLsr) & U::kLsrTransmitterEmpty, U::kLsrTransmitterEmpty);
}

TEST(Uart8250, RemovingTheUartUnmapsItsPortsAndLowersItsLine) {
    FakeClock clock;
    Machine machine{clock};
    ScriptedSerialLine line;
    {
        Uart8250 uart(machine, kCom2, line);
        // A second UART on ports already taken must be refused. The failed attempt may not disturb
        // the first, which still answers the two writes that follow and raises its interrupt.
        EXPECT_THROW(Uart8250(machine, kCom2, line), std::invalid_argument);
        machine.out(uint16_t(kCom2.base + U::kMcr), U::kMcrOut2);
        machine.out(uint16_t(kCom2.base + U::kIer), U::kIerTransmitEmpty);
        EXPECT_TRUE(uart.irq_raised());
    }
    // The block has destroyed the UART while machine and line live on, so its addresses must read
    // as an empty bus, FFh.
    for (uint16_t p = 0; p < U::kPortCount; ++p) EXPECT_EQ(machine.in(uint16_t(kCom2.base + p)), 0xFF);
    // The timer tick must be the nearest deadline left, with none remaining from the removed UART.
    EXPECT_EQ(machine.next_deadline_ns(), machine.next_tick_deadline_ns());
}

}  // namespace
}  // namespace pc
