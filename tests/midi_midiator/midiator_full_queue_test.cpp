// Queues filled past what they hold, on the whole stack and the machine's clock: queue 0 is
// always served first and a full queue takes 255 frames to drain, so an append behind full
// lower queues waits far longer than one frame. A working interface must never be taken for
// a stalled one then; only one that stays busy for a whole bound is.
#include <gtest/gtest.h>

#include "midi_midiator/midiator_stack_fixture.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kFrameNs = 312'500;  // 7N1 at 28800 bit/s
constexpr uint8_t kPresenceByte = 0x80;

// `n` bytes of Note On messages on channel `q`, keys counting up from `first_key`.
Bytes notes(uint8_t q, int n, int first_key = 0) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        const uint8_t parts[3] = {uint8_t(0x90 | q), uint8_t((first_key + i / 3) & 0x7F), 0x40};
        out.push_back(parts[i % 3]);
    }
    return out;
}

// Queues `bytes` for port `q` and notes them as what that port must receive.
void queue_to(MidiatorLayerRig& f, std::array<Bytes, 4>& expected, uint8_t q, const Bytes& bytes) {
    f.layer.out_port_select = uint8_t(q << 4);
    for (uint8_t b : bytes) f.layer.midi_queue_byte(b);
    expected[q].insert(expected[q].end(), bytes.begin(), bytes.end());
}

// Queues 0 and 1 full, then one byte more on queue 1: that append waits until queue 0 has
// drained and one byte of queue 1 has left, about 80 ms.
std::array<Bytes, 4> overfill_queues_zero_and_one(MidiatorStack& f) {
    std::array<Bytes, 4> expected;
    expected[0].push_back(kPresenceByte);
    queue_to(f, expected, 0, notes(0, 255));
    queue_to(f, expected, 1, notes(1, 256));
    return expected;
}

// As the main loop pumps between cycles, until every queued byte has left the line.
void pump_out(MidiatorLayerRig& f) {
    while (f.layer.unsent_counts_ored() != 0 || f.layer.midi_busy()) {
        f.layer.midi_pump();
        if (!f.layer.midi_output_pending()) f.machine.wait_for_event();
    }
}

void expect_delivered(MidiatorStack& f, const std::array<Bytes, 4>& expected) {
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(f.sockets.sent[q].size(), expected[q].size()) << "port " << q;
        EXPECT_TRUE(f.sockets.sent[q] == expected[q]) << "port " << q << ": bytes lost or out of order";
        EXPECT_TRUE(f.layer.queue(q).empty());
    }
    EXPECT_EQ(f.model.garbled_frames(), 0u);
}

TEST(MidiatorFullQueue, FlushAfterAnAppendBehindAFullLowerQueueDeliversEveryByte) {
    MidiatorStack f(kModel103);
    ASSERT_EQ(f.layer.midi_open(), 0);
    const std::array<Bytes, 4> expected = overfill_queues_zero_and_one(f);
    EXPECT_EQ(f.layer.queue(0).count(), 0) << "queue 0 drained while the append waited";
    EXPECT_EQ(f.layer.queue(1).count(), 255);
    f.layer.midi_flush();
    expect_delivered(f, expected);
}

// All notes off puts 192 bytes into every queue; behind 64-byte backlogs on ports 0 and 1
// the appends to both wait for room, and each port still gets its whole sequence.
TEST(MidiatorFullQueue, AllNotesOffBehindBacklogsReachesEveryChannelOfEveryPort) {
    MidiatorStack f(kModel103);
    ASSERT_EQ(f.layer.midi_open(), 0);
    std::array<Bytes, 4> expected;
    expected[0].push_back(kPresenceByte);
    queue_to(f, expected, 0, notes(0, 64));
    queue_to(f, expected, 1, notes(1, 64, 0x40));
    f.layer.midi_all_notes_off();
    for (Bytes& e : expected) {
        for (uint8_t n = 0; n < 16; ++n) {
            for (int controller : {0x7C, 0x7F, 0x79, 0x7B})
                e.insert(e.end(), {uint8_t(0xB0 | n), uint8_t(controller), 0});
        }
    }
    expect_delivered(f, expected);
}

// sxput flushes, then sends its dump byte by byte past the queues: after the overfilled
// queues the whole dump leaves, after everything queued before it.
TEST(MidiatorFullQueue, DirectSendsAfterTheFlushAllLeave) {
    MidiatorStack f(kModel103);
    ASSERT_EQ(f.layer.midi_open(), 0);
    std::array<Bytes, 4> expected = overfill_queues_zero_and_one(f);
    f.layer.midi_flush();
    const Bytes dump = {0xF0, 0x7D, 0x01, 0x02, 0x03, 0xF7};
    for (uint8_t b : dump) f.layer.midi_send_now(b);
    expected[0].insert(expected[0].end(), dump.begin(), dump.end());
    pump_out(f);
    expect_delivered(f, expected);
}

// HLT flushes, then queues Stop to every port: under a flood that overfilled the queues,
// each Stop comes after everything queued before it. The append behind three full queues
// holds the program while they drain.
TEST(MidiatorFullQueue, HaltUnderAFloodSendsItsStopAfterTheFlood) {
    MidiatorStack f(kModel103);
    ASSERT_EQ(f.layer.midi_open(), 0);
    std::array<Bytes, 4> expected;
    expected[0].push_back(kPresenceByte);
    for (uint8_t q = 0; q < 4; ++q) queue_to(f, expected, q, notes(q, 255));
    const int64_t before = f.clock.now_ns();
    queue_to(f, expected, 3, {0xF8});
    const int64_t held = f.clock.now_ns() - before;
    EXPECT_GE(held, 3 * 255 * kFrameNs);
    EXPECT_LT(held, 3 * 255 * kFrameNs + 10 * kFrameNs) << "no longer than the lower queues take";
    EXPECT_EQ(f.layer.queue(3).count(), 255);

    f.layer.midi_flush();
    f.layer.midi_queue_all(0xFC);
    for (Bytes& e : expected) e.push_back(0xFC);
    pump_out(f);
    expect_delivered(f, expected);
}

// An interface that answers each frame well after it ends but within the bound works, if
// slowly: appends behind a lower queue wait as long as frames keep leaving.
TEST(MidiatorFullQueue, SlowInterfaceAnsweringWithinTheBoundIsNeverStalled) {
    ScriptedMidiatorStack f;
    ASSERT_EQ(f.layer.midi_open(), 0);
    f.line.answer_late_ns = MidiatorDevice::kWaitNs * 4 / 5;
    f.layer.out_port_select = 0x00;
    for (uint8_t b : notes(0, 6)) f.layer.midi_queue_byte(b);
    f.layer.out_port_select = 0x10;
    const Bytes ones = notes(1, 256);
    for (uint8_t b : ones) f.layer.midi_queue_byte(b);
    EXPECT_EQ(f.layer.queue(1).count(), 255);
    f.layer.out_port_select = 0x00;
    for (uint8_t b : notes(0, 3, 0x40)) f.layer.midi_queue_byte(b);
    f.layer.midi_flush();
    Bytes sent;
    for (const auto& frame : f.line.frames) sent.push_back(frame.data);
    Bytes expected = {kPresenceByte};
    const Bytes zeros = notes(0, 6);
    expected.insert(expected.end(), zeros.begin(), zeros.end());
    expected.insert(expected.end(), ones.begin(), ones.begin() + 1);
    const Bytes late = notes(0, 3, 0x40);
    expected.insert(expected.end(), late.begin(), late.end());
    expected.insert(expected.end(), ones.begin() + 1, ones.end());
    ASSERT_EQ(sent.size(), expected.size());
    for (Bytes::size_type i = 0; i < sent.size(); ++i) {
        // On the 7-bit line bit 7 of a status byte travels in the select pulses.
        EXPECT_EQ(sent[i], expected[i] & 0x7F) << i;
    }
}

// An interface that answers nothing stays busy after the first frame: that is a stall, found
// after one bound; the flush then discards what is left, and appends and direct sends give
// up at once instead of holding the program again.
TEST(MidiatorFullQueue, InterfaceBusyForAWholeBoundIsStalled) {
    ScriptedMidiatorStack f;
    ASSERT_EQ(f.layer.midi_open(), 0);
    while (f.layer.midi_busy()) f.machine.wait_for_event();
    f.silence();
    f.layer.out_port_select = 0x00;
    for (uint8_t b : notes(0, 3)) f.layer.midi_queue_byte(b);
    f.layer.out_port_select = 0x10;
    for (uint8_t b : notes(1, 255)) f.layer.midi_queue_byte(b);

    int64_t before = f.clock.now_ns();
    f.layer.midi_queue_byte(0x91);  // behind a full queue, and the device never frees
    const int64_t waited = f.clock.now_ns() - before;
    EXPECT_GE(waited, MidiatorDevice::kWaitNs);
    EXPECT_LT(waited, 2 * MidiatorDevice::kWaitNs);
    EXPECT_EQ(f.layer.queue(1).count(), 255) << "the byte is lost, the queue keeps what it held";
    EXPECT_EQ(f.line.frames.size(), 2u) << "the presence byte and the first note byte";

    before = f.clock.now_ns();
    f.layer.midi_queue_byte(0x92);
    f.layer.midi_flush();
    f.layer.midi_send_now(0xF0);
    EXPECT_LT(f.clock.now_ns() - before, MidiatorDevice::kWaitNs) << "no second bound";
    EXPECT_EQ(f.line.frames.size(), 2u);
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(f.layer.queue(q).empty());
}

}  // namespace
}  // namespace zun::test
