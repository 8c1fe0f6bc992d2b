/*
 * Opens and closes the layer against the emulated card and checks what that leaves behind: the
 * vector, the interrupt masks, the card's mode and the order of port writes. Input is fed through
 * the capture's incoming bytes and machine.poll(), which lets the interrupt handler run, and the
 * outcome is read from the received tables. The fixture logs writes from construction on, so tests
 * clear the log before a step they compare exactly.
 */
#include <gtest/gtest.h>

#include "midi_mpu/mpu_fixture.h"

namespace zun::test {
namespace {

using pc::PortWrite;

TEST(MpuOpenClose, OpenInstallsTheHandlerEntersUartModeAndUnmasks) {
    MpuFixture f;
    const pc::FarPtr before = f.machine.vector(0x0A);
    f.machine.out(0x21, 0xBC);
    f.clear_writes();
    EXPECT_EQ(f.layer.midi_open(), 0);
    EXPECT_EQ(f.layer.midi_is_open, 1);
    EXPECT_NE(f.machine.vector(0x0A), before);
    EXPECT_TRUE(f.card->uart_mode());
    EXPECT_EQ(f.card->input_waiting(), 0u);  // the acknowledge was read
    EXPECT_EQ(f.machine.pic().imr() & 0xFF, 0xBC & 0xFB);
    EXPECT_TRUE(f.machine.interrupts_enabled());
    // The order matters: the UART command goes out while the line is still masked, so its
    // acknowledge is polled and not taken by the handler.
    EXPECT_EQ(f.writes(), (std::vector<PortWrite>{{0x331, 0x3F}, {0x21, 0xB8}}));

    f.clear_writes();
    EXPECT_EQ(f.layer.midi_open(), 0);  // a second open does nothing
    EXPECT_TRUE(f.writes().empty());

    f.layer.midi_close();
    EXPECT_EQ(f.layer.midi_is_open, 0);
    EXPECT_EQ(f.machine.vector(0x0A), before);
    EXPECT_EQ(f.machine.pic().imr() & 0xFF, 0xBC);
    EXPECT_FALSE(f.card->uart_mode());
    EXPECT_EQ(f.writes(), (std::vector<PortWrite>{{0x331, 0xFF}, {0x21, 0xBC}}));

    f.clear_writes();
    f.layer.midi_close();  // closing a closed layer does nothing
    EXPECT_TRUE(f.writes().empty());
}

TEST(MpuOpenClose, VectorOnTheSecondControllerChangesAndRestoresBothMasks) {
    MpuFixture f(0x72);
    f.machine.out(0x21, 0x5D);
    f.machine.out(0xA1, 0x3C);
    f.cfg().set_pic_mask(0xFB);
    ASSERT_EQ(f.layer.midi_open(), 0);
    EXPECT_EQ(f.machine.pic().imr(), ((0x3C & 0xFB) << 8) | (0x5D & 0xFB));

    f.clear_writes();
    f.midi.incoming = {0xC3, 0x11};
    f.machine.poll();
    EXPECT_EQ(f.received.rx_program_table[3], 0x11);
    // Each byte is acknowledged at the second controller, then at the first.
    std::vector<PortWrite> eois;
    for (const PortWrite& w : f.writes())
        if (w.port == 0x20 || w.port == 0xA0) eois.push_back(w);
    EXPECT_EQ(eois, (std::vector<PortWrite>{{0xA0, 0x20}, {0x20, 0x20}, {0xA0, 0x20}, {0x20, 0x20}}));

    f.layer.midi_close();
    EXPECT_EQ(f.machine.pic().imr(), (0x3C << 8) | 0x5D);
}

TEST(MpuOpenClose, FirstControllerVectorAcknowledgesOnlyThere) {
    MpuFixture f(0x0D);
    f.cfg().set_pic_mask(0xDF);
    ASSERT_EQ(f.layer.midi_open(), 0);
    f.clear_writes();
    f.midi.incoming = {0xF8};
    f.machine.poll();
    EXPECT_EQ(f.received.rx_realtime_counts[kRxClock], 1);
    EXPECT_EQ(f.writes(), (std::vector<PortWrite>{{0x20, 0x20}}));
    f.layer.midi_close();
}

TEST(MpuOpenClose, AbsentCardMakesOpenFailAndLeavesEverythingAsItWas) {
    MpuFixture f(0x0A, false);
    const pc::FarPtr before = f.machine.vector(0x0A);
    const uint16_t masks = f.machine.pic().imr();
    EXPECT_EQ(f.layer.midi_open(), 0xFFFF);
    EXPECT_EQ(f.layer.midi_is_open, 0);
    EXPECT_EQ(f.machine.vector(0x0A), before);
    EXPECT_EQ(f.machine.pic().imr(), masks);
    EXPECT_TRUE(f.machine.interrupts_enabled());
    f.layer.midi_close();
    // The log was not cleared since construction, so this covers the failed open as well as the
    // close.
    EXPECT_TRUE(f.writes().empty());
}

TEST(MpuOpenClose, CardThatStaysBusyMakesOpenFail) {
    MpuFixture f;
    f.card->set_stuck_busy(true);
    EXPECT_EQ(f.layer.midi_open(), 0xFFFF);
    EXPECT_FALSE(f.card->uart_mode());
    // The wait for a busy card is bounded by a count of status reads, so open returns even if the
    // card never becomes ready.
    EXPECT_LE(f.card->status_reads(), MpuMidiLayer::kWaitReads);
}

TEST(MpuInputIrq, ByteWaitingIsParsedAndAcknowledged) {
    MpuFixture f;
    f.received.sysex_rx_enable = 1;
    f.received.sysex_rx_pointer = 0x0100;
    ASSERT_EQ(f.layer.midi_open(), 0);
    f.midi.incoming = {0xB2, 0x0A, 0x40, 0xF0, 0x43, 0xF7};
    f.machine.poll();
    // The table holds 16 channels per controller: controller 0x0A on channel 2 is entry 162.
    EXPECT_EQ(f.received.rx_controller_table[0x0A * 16 + 2], 0x40);
    EXPECT_EQ(f.memory_b.u8(0x0100), 0xF0);
    EXPECT_EQ(f.memory_b.u8(0x0102), 0xF7);
    // The pointer ends one past the stored F7: three bytes from 0x0100 give 0x0103.
    EXPECT_EQ(f.received.sysex_rx_pointer, 0x0103);
    EXPECT_EQ(f.machine.pic().isr(), 0);  // every interrupt ended
    f.layer.midi_close();
}

// The handler found at open is the machine's own default for the line, which ends the
// interrupt as a BIOS does; so input goes on after another device's request.
TEST(MpuInputIrq, InterruptWithNoByteWaitingGoesToThePreviousHandler) {
    for (const uint8_t vector : std::initializer_list<uint8_t>{0x0A, 0x72}) {
        MpuFixture f(vector);
        ASSERT_EQ(f.layer.midi_open(), 0);
        f.clear_writes();
        const uint8_t line = *pc::irq_for_vector(vector);
        f.machine.raise_irq(line);  // another device on the shared line
        // The line drops again before the poll, yet the request stays pending and is served with
        // no byte at the card.
        f.machine.lower_irq(line);
        f.machine.poll();
        EXPECT_EQ(f.received.last_input_port, 0);  // nothing parsed
        std::vector<PortWrite> eois;
        for (const PortWrite& w : f.writes())
            if (w.port == 0x20 || w.port == 0xA0) eois.push_back(w);
        const std::vector<PortWrite> both = {{0xA0, 0x20}, {0x20, 0x20}}, first = {{0x20, 0x20}};
        EXPECT_EQ(eois, vector >= 0x70 ? both : first) << "the previous handler's";
        // An interrupt left in service would hold back further requests on this line, and the
        // bytes below would not arrive.
        EXPECT_EQ(f.machine.pic().isr(), 0);

        f.midi.incoming = {0xC3, 0x11};
        f.machine.poll();
        EXPECT_EQ(f.received.rx_program_table[3], 0x11) << "input goes on";
        f.layer.midi_close();
    }
}

}  // namespace
}  // namespace zun::test
