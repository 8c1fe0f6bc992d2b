/*
 * Drives the MIDI layer through its calls and checks which bytes reach the fake device, on which
 * port and in what order, and what stays in the four queues. Bytes enter a queue under the current
 * port select and leave one per pump or all together in a flush; midi_send_now goes past the
 * queues. The output bits in the config block decide whether a port's bytes are sent or dropped.
 * The fake tells a slow device from a dead one: `busy` clears during a wait, `stuck` does not.
 * Received bytes come in through the same pump and end in the shared receive tables.
 */
#include <gtest/gtest.h>

#include "midi_midiator/binding_fixture.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A layer already opened, with the set-up calls and the presence byte cleared so that tests see
// only their own traffic. The fake's counters are not reset. The check is an EXPECT because an
// ASSERT returns from its function, which a constructor does not allow.
struct Opened : BindingFixture {
    Opened() {
        EXPECT_EQ(layer.midi_open(), 0);
        device->calls.clear();
        device->sent.clear();
    }
};

TEST(MidiatorOpen, ConfiguresTheDeviceFromTheConfigBlockAndSendsThePresenceByte) {
    BindingFixture f;
    f.cfg().set_com_port(1);
    f.cfg().set_cpu_speed(0x22);
    f.cfg().set_midiator_model(0x72);
    EXPECT_EQ(f.layer.midi_open(), 0);
    // The fake records numbers in decimal: 0x22 appears as 34 and 0x72 as 114. The order matters
    // too: port, timing and model are set before the device is opened, and it is started last.
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"select_com 1", "set_timing 34 0", "set_model 114",
                                                         "open", "delay 6", "start"}));
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{0, 0x80}}));
    EXPECT_EQ(f.layer.midi_open(), 0);  // a second call does nothing
    EXPECT_EQ(f.device->calls.size(), 6u);
}

// A port that cannot be opened, or a presence byte that times out: FFFFh, outputs off in memory.
TEST(MidiatorOpen, FailureTurnsTheOutputsOff) {
    struct Case {
        bool port_present;
        bool stuck;
        std::vector<std::string> calls_end;
    };
    // In the first case the open itself fails, so nothing is started or closed. In the second the
    // port opens, the presence byte times out, and the device that was started has to be closed
    // again.
    const Case cases[] = {{false, false, {"open"}}, {true, true, {"start", "close"}}};
    for (const Case& c : cases) {
        BindingFixture f;
        f.device->port_present = c.port_present;
        f.device->stuck = c.stuck;
        EXPECT_EQ(f.layer.midi_open(), 0xFFFF);
        EXPECT_EQ(f.cfg().output_ports(), 0);
        const std::vector<std::string>& calls = f.device->calls;
        // Guards the iterator arithmetic below, which would start before the vector if fewer calls
        // had been made.
        ASSERT_GE(calls.size(), c.calls_end.size());
        EXPECT_EQ(std::vector<std::string>(calls.end() - long(c.calls_end.size()), calls.end()), c.calls_end);
        // With the outputs off the queue still accepts bytes; three pumps then drop the three
        // bytes, one each.
        f.queue({0x90, 0x3C, 0x40}, 0x00);
        f.pumps(3);
        EXPECT_TRUE(f.device->sent.empty());
        EXPECT_TRUE(f.layer.queue(0).empty()) << "every queued byte is dropped";
    }
}

TEST(MidiatorClose, ClosesTheDeviceAndTurnsTheOutputsOffInMemory) {
    Opened f;
    f.layer.midi_close();
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(f.cfg().output_ports(), 0);
    f.queue({0xF8}, 0x00);
    f.layer.midi_pump();
    EXPECT_TRUE(f.device->sent.empty());
    // Closing a layer that was never opened must touch neither the device nor the output bits.
    BindingFixture never_opened;
    never_opened.layer.midi_close();
    EXPECT_TRUE(never_opened.device->calls.empty());
    EXPECT_EQ(never_opened.cfg().output_ports(), 0x0F);
}

TEST(MidiatorQueues, BitsFourAndFiveOfThePortSelectChooseTheQueue) {
    // The queue is (select >> 4) & 3, and the other bits are ignored: 0xD5 is 1101 0101, whose
    // bits 5 and 4 are 01, so it goes to queue 1.
    const std::pair<uint8_t, int> cases[] = {{0x00, 0}, {0x0F, 0}, {0x10, 1}, {0x25, 2},
                                             {0x3F, 3}, {0xC0, 0}, {0xD5, 1}};
    for (auto [select, q] : cases) {
        Opened f;
        f.queue({0x42, 0x43}, select);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.layer.queue(i).count(), i == q ? 2 : 0) << int(select);
        // One queue holds 2 bytes and the others 0, so the OR of the counts is 2. It is nonzero
        // while any queue holds something, but is not a total.
        EXPECT_EQ(f.layer.unsent_counts_ored(), 2);
    }
    Opened all;
    all.layer.midi_queue_all(0xFC);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all.layer.queue(i).count(), 1);
}

TEST(MidiatorPump, QueueZeroGoesFirstAndOneBytePerCall) {
    Opened f;
    // The clock byte F8h arrives after the note's status byte has gone and overtakes its two data
    // bytes. MIDI allows real-time bytes inside another message, so the note is still intact.
    f.queue({0x92, 0x3C, 0x40}, 0x20);
    f.layer.midi_pump();
    f.queue({0xF8}, 0x00);
    f.pumps(2);
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{2, 0x92}, {0, 0xF8}, {2, 0x3C}}));
    // Only one byte is left; the surplus pumps find empty queues and send nothing.
    f.pumps(5);
    EXPECT_EQ(f.device->sent_to(2), (Bytes{0x92, 0x3C, 0x40}));
}

TEST(MidiatorPump, DisabledPortLosesOneBytePerCallOnceQueueZeroIsEmpty) {
    Opened f;
    f.cfg().set_output_ports(0x0D);  // port 1 off
    f.queue({0x91, 0x3C, 0x40}, 0x10);
    f.queue({0xF8}, 0x00);
    // Queue 0 has a byte to send, so this pump does not reach queue 1 and its three bytes stay.
    // The following pumps each drop one.
    f.layer.midi_pump();
    EXPECT_EQ(f.layer.queue(1).count(), 3);
    f.layer.midi_pump();
    EXPECT_EQ(f.layer.queue(1).count(), 2);
    f.pumps(2);
    EXPECT_TRUE(f.layer.queue(1).empty());
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{0, 0xF8}}));
}

TEST(MidiatorPump, BusyDeviceKeepsTheHeadAndLooksAtNoOtherQueue) {
    Opened f;
    f.cfg().set_output_ports(0x0E);  // port 0 off, so a look at queue 1 would drop nothing either way
    f.queue({0x91}, 0x10);
    f.queue({0x93}, 0x30);
    f.device->busy = true;
    f.pumps(3);
    EXPECT_TRUE(f.device->sent.empty());
    EXPECT_EQ(f.layer.queue(1).count(), 1);
    EXPECT_EQ(f.layer.queue(3).count(), 1);
    // Three pumps ask three times: each stops at the first busy answer and does not go on to queue
    // 3.
    EXPECT_EQ(f.device->busy_asks, 3);
    EXPECT_FALSE(f.layer.midi_output_pending()) << "nothing moves before the interrupt";
    f.device->busy = false;
    EXPECT_TRUE(f.layer.midi_output_pending());
    f.layer.midi_pump();
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{1, 0x91}}));
}

TEST(MidiatorFlush, EmptiesQueueZeroBeforeQueueOneAndResetsTheWriteIndexes) {
    Opened f;
    // The device turns busy after each byte, so the flush has to wait between bytes to get them
    // all out.
    f.device->busy_after_each_send = true;
    f.queue({0x91, 0x40, 0x41}, 0x10);
    f.queue({0x90, 0x3C, 0x40}, 0x00);
    f.queue({0x93, 0x01}, 0x30);
    f.layer.midi_flush();
    // Port order decides, not the order of queuing: port 1 was filled first but goes second, and
    // the empty queue 2 is passed over.
    EXPECT_EQ(f.device->sent,
              (std::vector<SentByte>{
                  {0, 0x90}, {0, 0x3C}, {0, 0x40}, {1, 0x91}, {1, 0x40}, {1, 0x41}, {3, 0x93}, {3, 0x01}}));
    for (int q = 0; q < 4; ++q) {
        EXPECT_TRUE(f.layer.queue(q).empty());
        EXPECT_EQ(f.layer.queue(q).write_index(), 0) << q;
    }
}

// A device that stays busy past the bound: flush discards each queue's rest and returns.
TEST(MidiatorFlush, DiscardsWhatAStuckDeviceHoldsBackAndGoesOn) {
    Opened f;
    f.device->stuck = true;
    f.queue({0x90, 0x3C, 0x40}, 0x00);
    f.queue({0x92, 0x3C, 0x40}, 0x20);
    f.layer.midi_flush();
    EXPECT_TRUE(f.device->sent.empty());
    EXPECT_EQ(f.device->waits, 1) << "one bound for the stall, not one per queue or byte";
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(f.layer.queue(q).empty());
}

TEST(MidiatorFlush, AllNotesOffPutsFullBurstsIntoEveryQueueAndReturnsWithThemEmpty) {
    Opened f;
    f.device->busy_after_each_send = true;
    f.layer.midi_all_notes_off();
    for (uint8_t port = 0; port < 4; ++port) {
        const Bytes got = f.device->sent_to(port);
        // 192 bytes are 64 three-byte controller messages, or four for each of the 16 channels,
        // running from status B0h to BFh.
        ASSERT_EQ(got.size(), 192u) << int(port);
        EXPECT_EQ(Bytes(got.begin(), got.begin() + 3), (Bytes{0xB0, 0x7C, 0x00}));
        EXPECT_EQ(Bytes(got.end() - 3, got.end()), (Bytes{0xBF, 0x7B, 0x00}));
    }
    EXPECT_EQ(f.device->sent.front().port, 0);
    // Port 0's whole burst fills entries 0 to 191, so entry 192 is the first byte for port 1.
    EXPECT_EQ(f.device->sent[192].port, 1);
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(f.layer.queue(q).empty());
}

// A full queue pumps until it has room; only a device stuck past the bound loses the byte.
TEST(MidiatorQueues, FullQueueMakesRoomByPumpingWithinTheBound) {
    Opened f;
    f.device->busy = true;
    // Queues nothing; the call only sets the port select to queue 1 for the direct calls below.
    f.queue(std::initializer_list<uint8_t>{}, 0x10);
    // 255 bytes fill the queue, with values 0 to 254 so that each can be recognised when it
    // leaves.
    for (int i = 0; i < 255; ++i) f.layer.midi_queue_byte(uint8_t(i));
    EXPECT_EQ(f.layer.queue(1).count(), 255);
    EXPECT_EQ(f.layer.unsent_counts_ored(), 0xFF);
    f.layer.midi_queue_byte(0xAA);  // the fake's wait frees the device: one byte goes
    EXPECT_EQ(f.layer.queue(1).count(), 255);
    // The oldest byte went out to make room, so the count is 255 again with 0xAA at the end.
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{1, 0x00}}));
    f.device->stuck = true;
    // This byte waits out the whole bound and is lost; the layer then treats the device as
    // stalled, so 0xBC is given up without another wait.
    f.layer.midi_queue_byte(0xBB);
    EXPECT_EQ(f.layer.queue(1).count(), 255) << "the queue keeps what it held";
    const int waits = f.device->waits;
    f.layer.midi_queue_byte(0xBC);
    EXPECT_EQ(f.device->waits, waits) << "a stalled device costs no second bound";
    f.device->stuck = false;
    f.layer.midi_flush();
    const Bytes got = f.device->sent_to(1);
    // The 255 values 0 to 254 and 0xAA make 256. The byte 0x00 left before the stall, and the
    // flush sends the rest in order.
    ASSERT_EQ(got.size(), 256u);
    EXPECT_EQ(got[1], 0x01);
    EXPECT_EQ(got.back(), 0xAA) << "0xBB and 0xBC were lost";
}

TEST(MidiatorSendNow, GoesToPortZeroPastTheQueuesWhenItIsEnabled) {
    Opened f;
    f.queue({0x90}, 0x00);
    // The byte already waiting in queue 0 is neither sent first nor removed.
    f.layer.midi_send_now(0xF0);
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{0, 0xF0}}));
    EXPECT_EQ(f.layer.queue(0).count(), 1);
    // Clears bit 0, so port 0 is off and the next byte is discarded.
    f.cfg().set_output_ports(0x0E);
    f.layer.midi_send_now(0xF7);
    EXPECT_EQ(f.device->sent.size(), 1u);
}

// sxput sends byte after byte: an interface gone silent costs one time-out, and sending
// resumes once the device is free again.
TEST(MidiatorSendNow, StalledDeviceGivesUpAtOnceUntilSeenFree) {
    Opened f;
    f.device->stuck = true;
    f.layer.midi_send_now(0xF0);
    f.layer.midi_send_now(0x41);
    // The first byte runs into the time-out without asking. The second finds the stall noted, asks
    // once whether the device is free, and gives up.
    EXPECT_EQ(f.device->busy_asks, 1) << "the second byte only asked";
    f.device->stuck = false;
    // The device now answers that it is free, so the stall ends and this byte goes out; the two
    // earlier ones are not sent again.
    f.layer.midi_send_now(0x42);
    EXPECT_EQ(f.device->sent, (std::vector<SentByte>{{0, 0x42}}));
}

TEST(MidiatorInput, EachPumpTakesOneByteAsInputPortOne) {
    Opened f;
    f.device->received = {0xB3, 0x07, 0x64};
    f.layer.midi_pump();
    EXPECT_EQ(f.received.last_input_port, 1);
    f.pumps(2);
    // B3h 07h 64h sets controller 7 on channel index 3 to 64h. The table has 16 channels per
    // controller, so the entry is 7 * 16 + 3 = 115, written once the third byte completes the
    // message.
    EXPECT_EQ(f.received.rx_controller_table[0x07 * 16 + 3], 0x64);
    f.layer.midi_pump();
    EXPECT_EQ(f.received.last_input_port, 0) << "a poll that finds nothing";
    EXPECT_EQ(f.device->polls, 4);
}

TEST(MidiatorInput, MaskedInputIsTakenAndDiscarded) {
    Opened f;
    // The mask stops the decoding, not the polling. Bytes are still taken from the device and the
    // input port is still noted, but the clock count and program entry 5, which F8h and C5h 10h
    // would change, stay 0.
    f.received.input_port_mask = 2;
    f.device->received = {0xF8, 0xC5, 0x10};
    f.pumps(3);
    EXPECT_TRUE(f.device->received.empty());
    EXPECT_EQ(f.received.last_input_port, 1);
    EXPECT_EQ(f.received.rx_realtime_counts[kRxClock], 0);
    EXPECT_EQ(f.received.rx_program_table[5], 0);
}

}  // namespace
}  // namespace zun::test
