#include "pc/mpu401.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/midi_capture.h"

namespace pc {
namespace {

constexpr uint16_t kBase = 0x330;
constexpr uint16_t kStatus = kBase + 1;

// Declaration order matters: the machine holds on to the clock, and the card is built on the
// machine and the capture, so it must come last and be destroyed first.
struct Card {
    FakeClock clock;
    Machine machine{clock};
    test::MidiCapture midi;
    Mpu401 card{machine, kBase, uint8_t(2), midi};

    void enter_uart() {
        machine.out(kStatus, Mpu401::kCmdUartMode);
        // Left unread, the acknowledge would be the first byte a test finds in place of its own
        // input.
        machine.in(kBase);  // the acknowledge
    }
};

TEST(Mpu401, MapsTheVectorsOfBothControllersToIrqLines) {
    EXPECT_EQ(irq_for_vector(0x08), 0);
    EXPECT_EQ(irq_for_vector(0x0A), 2);
    EXPECT_EQ(irq_for_vector(0x0F), 7);
    EXPECT_EQ(irq_for_vector(0x70), 8);
    EXPECT_EQ(irq_for_vector(0x72), 10);
    EXPECT_EQ(irq_for_vector(0x77), 15);
    EXPECT_EQ(irq_for_vector(0x10), std::nullopt);
    EXPECT_EQ(irq_for_vector(0x07), std::nullopt);
}

TEST(Mpu401, UartModeCommandIsAcknowledgedAndOpensTheOutputs) {
    Card c;
    c.machine.out(kBase, 0x90);  // before UART mode data goes nowhere
    // The bit has an inverted sense: set means there is nothing to read, clear means a byte is
    // waiting.
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusNoInput, Mpu401::kStatusNoInput);
    c.machine.out(kStatus, Mpu401::kCmdUartMode);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusNoInput, 0);
    EXPECT_EQ(c.machine.in(kBase), Mpu401::kAcknowledge);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusNoInput, Mpu401::kStatusNoInput);
    EXPECT_TRUE(c.card.uart_mode());
    c.machine.out(kBase, 0x90);
    EXPECT_EQ(c.midi.sent[0], (std::vector<uint8_t>{0x90}));
}

TEST(Mpu401, SelectCommandsChooseTheOutputOfTheFollowingBytes) {
    Card c;
    c.enter_uart();
    c.machine.out(kStatus, Mpu401::kCmdSelectB);
    c.machine.out(kBase, 0xB1);
    c.machine.out(kBase, 0x07);
    c.machine.out(kStatus, Mpu401::kCmdSelectA);
    c.machine.out(kBase, 0xC0);
    // A selection holds until the next select command, so both bytes after select B go to output
    // 1.
    EXPECT_EQ(c.midi.sent[1], (std::vector<uint8_t>{0xB1, 0x07}));
    EXPECT_EQ(c.midi.sent[0], (std::vector<uint8_t>{0xC0}));
}

TEST(Mpu401, ResetLeavesUartModeWithoutAcknowledgeAndDropsWaitingInput) {
    Card c;
    c.enter_uart();
    c.midi.incoming = {0x90, 0x3C};
    c.machine.poll();
    c.machine.cli();
    c.machine.out(kStatus, Mpu401::kCmdReset);
    EXPECT_FALSE(c.card.uart_mode());
    // This covers both halves of the test name: neither the two input bytes nor an acknowledge is
    // left to read.
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusNoInput, Mpu401::kStatusNoInput);
    c.machine.out(kBase, 0x90);
    EXPECT_TRUE(c.midi.sent[0].empty());
    // In the intelligent mode a reset is acknowledged.
    c.machine.out(kStatus, Mpu401::kCmdReset);
    EXPECT_EQ(c.machine.in(kBase), Mpu401::kAcknowledge);
}

TEST(Mpu401, EachInputByteRaisesTheIrqAgainAfterTheOneBeforeIsRead) {
    Card c;
    c.enter_uart();
    c.machine.cli();
    c.midi.incoming = {0xC1, 0x05};
    c.machine.poll();
    EXPECT_EQ(c.card.input_waiting(), 2u);
    EXPECT_TRUE(c.machine.pic().requested(2));
    ASSERT_EQ(c.machine.pic().acknowledge(), 0x0A);
    EXPECT_EQ(c.machine.in(kBase), 0xC1);
    // The second byte's request is latched while the first is still in service.
    EXPECT_TRUE(c.machine.pic().requested(2));
    // The end-of-interrupt takes IRQ 2 out of service; until then the latched second request could
    // not be acknowledged.
    c.machine.out(0x20, 0x20);
    ASSERT_EQ(c.machine.pic().acknowledge(), 0x0A);
    EXPECT_EQ(c.machine.in(kBase), 0x05);
    c.machine.out(0x20, 0x20);
    EXPECT_FALSE(c.machine.pic().requested(2));
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusNoInput, Mpu401::kStatusNoInput);
}

TEST(Mpu401, InputBeforeUartModeIsNotPassedOn) {
    Card c;
    c.midi.incoming = {0xF8};
    c.machine.poll();
    EXPECT_EQ(c.card.input_waiting(), 0u);
    EXPECT_FALSE(c.machine.pic().requested(2));
}

TEST(Mpu401, ScriptedBusyShowsInStatusBitSix) {
    Card c;
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusBusy, 0);
    // The count is used up by status reads: two show busy, the third does not.
    c.card.busy_for_reads(2);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusBusy, Mpu401::kStatusBusy);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusBusy, Mpu401::kStatusBusy);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusBusy, 0);
    c.card.set_stuck_busy(true);
    EXPECT_EQ(c.machine.in(kStatus)&Mpu401::kStatusBusy, Mpu401::kStatusBusy);
}

TEST(Mpu401, PortsReadOpenBusOnceTheCardIsGone) {
    FakeClock clock;
    Machine machine{clock};
    test::MidiCapture midi;
    {
        // The inner scope destroys the card while the machine lives on, so the reads after it
        // reach unclaimed ports.
        Mpu401 card{machine, kBase, uint8_t(2), midi};
        EXPECT_NE(machine.in(kStatus), 0xFF);
    }
    EXPECT_EQ(machine.in(kStatus), 0xFF);
    EXPECT_EQ(machine.in(kBase), 0xFF);
}

// What a cycle woken at its tick writes carries that tick's time, however long the cycle has
// run when it writes.
TEST(Mpu401, DataBytesLeaveStampedWithTheMomentTheMachineRuns) {
    Card c;
    c.enter_uart();
    const int64_t due = c.clock.now_ns() + 5'000'000;
    c.machine.wait_for_event(due);
    ASSERT_EQ(c.clock.now_ns(), due);
    c.clock.advance_ns(700'000);
    c.machine.out(kBase, 0x90);
    c.machine.out(kStatus, Mpu401::kCmdSelectB);
    c.machine.out(kBase, 0xF8);
    EXPECT_EQ(c.midi.stamps[0], (std::vector<int64_t>{due}));
    EXPECT_EQ(c.midi.stamps[1], (std::vector<int64_t>{due}));
}

// Input the host holds back is taken when due, and the machine's wait wakes for it then.
TEST(Mpu401, HeldInputIsTakenWhenDue) {
    Card c;
    c.enter_uart();
    c.midi.clock = &c.clock;
    const int64_t due = c.clock.now_ns() + 3'000'000;
    c.midi.incoming = {0xF8};
    c.midi.incoming_due = {due};
    c.machine.poll();
    EXPECT_EQ(c.card.input_waiting(), 0u);
    EXPECT_EQ(c.machine.next_deadline_ns(), due);
    c.machine.cli();  // the byte waits in the card, not in a handler
    c.machine.wait_for_event();
    EXPECT_EQ(c.clock.now_ns(), due);
    EXPECT_EQ(c.card.input_waiting(), 1u);
}

// A clock received late, behind a timer tick that fell due after it: the cycle it starts
// sends at the clock's delivery time, not at the tick's.
TEST(Mpu401, AByteReadTellsTheMachineItsDueTimeForTheCycleItStarts) {
    Card c;
    c.enter_uart();
    c.midi.clock = &c.clock;
    const int64_t tick = c.machine.next_tick_deadline_ns();
    const int64_t clock_due = tick - 100'000;
    c.midi.incoming = {0xF8};
    c.midi.incoming_due = {clock_due};
    c.machine.cli();  // the bytes wait in the card for the program to read them
    c.clock.advance_ns(tick + 50'000 - c.clock.now_ns());
    c.machine.poll();
    ASSERT_EQ(c.card.input_waiting(), 1u);
    ASSERT_EQ(c.machine.due_time_ns(), tick);          // the tick was taken after the clock was due
    EXPECT_EQ(c.machine.input_due_ns(), Pit::kNever);  // nothing read yet
    c.machine.in(kBase);
    EXPECT_EQ(c.machine.input_due_ns(), clock_due);
    c.machine.run_from(c.machine.input_due_ns());
    c.machine.out(kBase, 0x90);
    EXPECT_EQ(c.midi.stamps[0], (std::vector<int64_t>{clock_due}));
    c.machine.out(kStatus, Mpu401::kCmdReset);
    c.enter_uart();  // the acknowledge has no time of its own, and says so
    EXPECT_EQ(c.machine.input_due_ns(), Pit::kNever);
}

}  // namespace
}  // namespace pc
