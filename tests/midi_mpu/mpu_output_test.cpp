/*
 * Drives the MIDI output side of the layer against a simulated card and checks the port writes and
 * bytes that result. Tests queue bytes under a port select, then call midi_pump, midi_flush or
 * midi_send_now. They compare f.writes(), the raw port writes in order, and f.midi.sent[0] and
 * [1], the bytes that reached outputs A and B. A byte goes out as a select command on port 0x331
 * (0x01 for A, 0x02 for B) followed by the data on 0x330. Busy states are forced on the card to
 * show when a byte is kept and when it is dropped.
 */
#include <gtest/gtest.h>

#include "midi_mpu/mpu_fixture.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;
using pc::PortWrite;

// Opening the layer may write to the card, so those writes are cleared and a test can compare
// writes() with an exact list. The check is EXPECT because ASSERT returns from the function, which
// a constructor does not allow.
struct Opened : MpuFixture {
    Opened() {
        EXPECT_EQ(layer.midi_open(), 0);
        clear_writes();
    }
};

// One pump gives queue A a turn and then queue B. Four bytes at two writes each make the 8 writes
// counted at the end, so the third pump must add none.
TEST(MpuPump, SendsOneByteOfEachQueueAfterItsSelectCommand) {
    Opened f;
    f.queue({0x90, 0x3C}, 0x00);
    f.queue({0xC1, 0x05}, 0x10);
    f.layer.midi_pump();
    EXPECT_EQ(f.writes(),
              (std::vector<PortWrite>{{0x331, 0x01}, {0x330, 0x90}, {0x331, 0x02}, {0x330, 0xC1}}));
    f.layer.midi_pump();
    f.layer.midi_pump();  // nothing left: nothing written
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x90, 0x3C}));
    EXPECT_EQ(f.midi.sent[1], (Bytes{0xC1, 0x05}));
    EXPECT_EQ(f.writes().size(), 8u);
    EXPECT_FALSE(f.layer.midi_output_pending());
}

// The other bits must not matter: 0x25 has bit 4 clear and goes to A, 0x3F has it set and goes to
// B, and 0xEF has every bit but bit 4 and still goes to A.
TEST(MpuPump, QueueByteChoosesTheQueueByBitFourOfThePortSelect) {
    const std::pair<uint8_t, int> cases[] = {{0x00, 0}, {0x25, 0}, {0x10, 1}, {0x3F, 1}, {0xEF, 0}};
    for (auto [select, queue] : cases) {
        Opened f;
        f.queue({0x42}, select);
        EXPECT_EQ(f.layer.queue_a().count(), queue == 0 ? 1 : 0) << int(select);
        EXPECT_EQ(f.layer.queue_b().count(), queue == 1 ? 1 : 0) << int(select);
    }
}

// Port mask 1 enables output A alone. Queue B still has to drain, one byte per pump (3, 2, then 0
// after three pumps), or bytes for a disabled output would pile up.
TEST(MpuPump, DisabledPortLosesOneByteEachPumpWithoutTouchingTheCard) {
    Opened f;
    f.cfg().set_output_ports(1);
    f.queue({0x90, 0x3C, 0x64}, 0x00);
    f.queue({0xB0, 0x07, 0x7F}, 0x10);
    f.layer.midi_pump();
    EXPECT_EQ(f.layer.queue_b().count(), 2);
    for (int i = 0; i < 2; ++i) f.layer.midi_pump();
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_TRUE(f.midi.sent[1].empty());
    EXPECT_TRUE(f.layer.queue_b().empty());
    // Checking the value alone is enough, since none of the queued data bytes is 0x02.
    for (const PortWrite& w : f.writes()) EXPECT_NE(w.value, 0x02) << "output B was selected";
}

TEST(MpuPump, NoPortsEnabledDropsEverythingAndTouchesNoPort) {
    MpuFixture f;  // not opened, as start-up leaves it when no port is enabled
    f.cfg().set_output_ports(0);
    f.queue({0x90, 0x3C, 0x64});
    // Taken after queuing, so the later comparison covers the pumps alone.
    const uint64_t reads = f.card->status_reads();
    for (int i = 0; i < 3; ++i) f.layer.midi_pump();
    EXPECT_TRUE(f.layer.queue_a().empty());
    EXPECT_EQ(f.card->status_reads(), reads);
    EXPECT_TRUE(f.writes().empty());
}

TEST(MpuPump, BusyInterfaceKeepsTheByteAndThePumpGoesOn) {
    Opened f;
    f.queue({0x90}, 0x00);
    f.queue({0xC0}, 0x10);
    // The single busy answer is used up by queue A's look, so queue A keeps its byte for the next
    // pump while queue B sends in this one.
    f.card->busy_for_reads(1);  // busy when queue A looks, ready for queue B
    f.layer.midi_pump();
    EXPECT_EQ(f.layer.queue_a().count(), 1);
    EXPECT_TRUE(f.midi.sent[0].empty());
    EXPECT_EQ(f.midi.sent[1], (Bytes{0xC0}));
    f.layer.midi_pump();
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x90}));
}

TEST(MpuPump, InterfaceBusyAfterTheSelectCommandKeepsTheByteQueued) {
    Opened f;
    f.queue({0x90}, 0x00);
    f.layer.midi_pump();
    // The hook below acts once writes() is non-empty. Without this clear, the first byte's writes
    // would make the card busy before the second select is sent.
    f.clear_writes();
    f.queue({0x80}, 0x00);
    // Ready when the pump looks, then busy past the bound once the select is written.
    auto hook = f.machine.add_poll_hook([&f] {
        if (!f.writes().empty()) f.card->set_stuck_busy(true);
    });
    f.layer.midi_pump();
    EXPECT_EQ(f.layer.queue_a().count(), 1);
    EXPECT_EQ(f.writes(), (std::vector<PortWrite>{{0x331, 0x01}}));
    // The hook has to go before the card is released: writes() still holds the select, so another
    // poll would make the card busy again.
    hook.reset();
    f.card->set_stuck_busy(false);
    f.layer.midi_pump();
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x90, 0x80}));
}

// After a flush both indices must be back at 0, which is stricter than an empty queue, where they
// need only be equal. The port select stays at the value used for the last queued bytes.
TEST(MpuFlush, EmptiesQueueAFirstThenQueueBAndResets) {
    Opened f;
    f.queue({0x90, 0x3C, 0x64}, 0x00);
    f.queue({0xB0, 0x07, 0x7F, 0xC0, 0x01, 0xF8}, 0x10);
    f.layer.midi_flush();
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_EQ(f.midi.sent[1], (Bytes{0xB0, 0x07, 0x7F, 0xC0, 0x01, 0xF8}));
    // Queue A's last byte leaves before queue B's last.
    size_t last_a = 0, last_b = 0;
    const auto log = f.writes();
    // Later matches overwrite earlier ones, leaving the position of each output's last select.
    // Writing the bound as i + 1 keeps an empty log from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i] == PortWrite{0x331, 0x01}) last_a = i;
        if (log[i] == PortWrite{0x331, 0x02}) last_b = i;
    }
    EXPECT_LT(last_a, last_b);
    EXPECT_EQ(f.layer.out_port_select, 0x10);
    EXPECT_EQ(f.layer.queue_a().read_index(), 0);
    EXPECT_EQ(f.layer.queue_a().write_index(), 0);
    EXPECT_EQ(f.layer.queue_b().read_index(), 0);
    EXPECT_EQ(f.layer.queue_b().write_index(), 0);
}

// A flush must end even if the card never becomes ready. The five unsent bytes are discarded, and
// the port select is kept as after a normal flush.
TEST(MpuFlush, InterfaceThatStaysBusyEndsTheFlushAndEmptiesTheQueues) {
    Opened f;
    f.queue({0x90, 0x3C, 0x64}, 0x00);
    f.queue({0xC0, 0x01}, 0x10);
    f.card->set_stuck_busy(true);
    f.layer.midi_flush();
    EXPECT_TRUE(f.midi.sent[0].empty());
    EXPECT_FALSE(f.layer.midi_output_pending());
    EXPECT_EQ(f.layer.out_port_select, 0x10);
}

// 192 bytes are 64 three-byte messages, which comes to four for each of the 16 channels, from
// status B0 to BF.
TEST(MpuFlush, AllNotesOffSends192BytesToEachOutputAndLeavesTheQueuesEmpty) {
    Opened f;
    f.layer.midi_all_notes_off();
    // This must be an ASSERT, because the iterator ranges below need at least six bytes.
    ASSERT_EQ(f.midi.sent[0].size(), 192u);
    EXPECT_EQ(f.midi.sent[1], f.midi.sent[0]);
    const Bytes& a = f.midi.sent[0];
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 6), (Bytes{0xB0, 0x7C, 0, 0xB0, 0x7F, 0}));
    EXPECT_EQ(Bytes(a.end() - 3, a.end()), (Bytes{0xBF, 0x7B, 0}));
    EXPECT_FALSE(f.layer.midi_output_pending());
}

TEST(MpuQueue, FullQueuePumpsToMakeRoomInsteadOfLosingItsBytes) {
    Opened f;
    f.card->set_stuck_busy(true);
    // The card is stuck while the queue fills, so no byte can leave early. The queue is full at
    // kQueueSize - 1 bytes.
    for (int i = 0; i < MpuMidiLayer::kQueueSize - 1; ++i) f.layer.midi_queue_byte(uint8_t(i & 0x7F));
    ASSERT_TRUE(f.layer.queue_a().full());
    f.card->set_stuck_busy(false);
    f.layer.midi_queue_byte(0x11);  // room is made by sending the oldest byte
    EXPECT_EQ(f.midi.sent[0], (Bytes{0x00}));
    // One byte left and one came in, so the count is unchanged. With the byte already sent, the
    // flush brings the total to kQueueSize.
    EXPECT_EQ(f.layer.queue_a().count(), MpuMidiLayer::kQueueSize - 1);
    f.layer.midi_flush();
    ASSERT_EQ(f.midi.sent[0].size(), size_t(MpuMidiLayer::kQueueSize));
    EXPECT_EQ(f.midi.sent[0].back(), 0x11);
}

TEST(MpuQueue, FullQueueOfAnInterfaceThatStaysBusyLosesOnlyTheNewByte) {
    Opened f;
    f.card->set_stuck_busy(true);
    for (int i = 0; i < MpuMidiLayer::kQueueSize - 1; ++i) f.layer.midi_queue_byte(uint8_t(i & 0x7F));
    f.layer.midi_queue_byte(0x11);
    EXPECT_EQ(f.layer.queue_a().count(), MpuMidiLayer::kQueueSize - 1);
    f.card->set_stuck_busy(false);
    f.layer.midi_flush();
    ASSERT_EQ(f.midi.sent[0].size(), size_t(MpuMidiLayer::kQueueSize - 1));
    EXPECT_EQ(f.midi.sent[0].front(), 0x00);
    // The last byte accepted was written at i = kQueueSize - 2, so its low seven bits must come
    // last, not the refused 0x11.
    EXPECT_EQ(f.midi.sent[0].back(), uint8_t((MpuMidiLayer::kQueueSize - 2) & 0x7F));
}

TEST(MpuSendNow, SendsToOutputAPastTheQueues) {
    Opened f;
    // Select 0x10 points at output B, yet the immediate byte must go to A and leave this queued
    // one alone.
    f.queue({0x90}, 0x10);
    f.layer.midi_send_now(0xF0);
    EXPECT_EQ(f.writes(), (std::vector<PortWrite>{{0x331, 0x01}, {0x330, 0xF0}}));
    EXPECT_EQ(f.midi.sent[0], (Bytes{0xF0}));
    EXPECT_EQ(f.layer.queue_b().count(), 1);
}

TEST(MpuSendNow, OutputADisabledSendsNothingAndReadsNothing) {
    Opened f;
    // Mask 2 leaves output B alone enabled. The layer is open here, so it is the mask that stops
    // the byte, before any status read.
    f.cfg().set_output_ports(2);
    const uint64_t reads = f.card->status_reads();
    f.layer.midi_send_now(0xF0);
    EXPECT_EQ(f.card->status_reads(), reads);
    EXPECT_TRUE(f.writes().empty());
}

TEST(MpuSendNow, WaitsForABusyInterfaceAndGivesUpAfterTheBound) {
    Opened f;
    // A wait of 1000 busy reads must still succeed, so the bound has to be larger than that.
    f.card->busy_for_reads(1000);
    f.layer.midi_send_now(0xF7);
    EXPECT_EQ(f.midi.sent[0], (Bytes{0xF7}));

    f.card->set_stuck_busy(true);
    const uint64_t reads = f.card->status_reads();
    f.layer.midi_send_now(0xF8);
    // Exactly one full wait is allowed: after it the byte is dropped, with no second wait for the
    // data write.
    EXPECT_EQ(f.card->status_reads() - reads, MpuMidiLayer::kWaitReads);
    EXPECT_EQ(f.midi.sent[0], (Bytes{0xF7}));
    EXPECT_NE(f.layer.midi_busy(), 0);
    f.card->set_stuck_busy(false);
    EXPECT_EQ(f.layer.midi_busy(), 0);
}

}  // namespace
}  // namespace zun::test
