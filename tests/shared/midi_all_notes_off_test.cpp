/*
 * Checks the byte stream that midi_all_notes_off produces through the virtual queue calls of
 * MidiLayer. A recording subclass keeps bytes meant for all ports apart from bytes meant for the
 * selected port. It also notes whether anything is queued to all ports once the flush has come.
 * The test then compares the recording with a stream built channel by channel, so both the content
 * and the order matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shared/midi_layer.h"

namespace zun {
namespace {

// Records what the shared sequence queues, and whether the flush came last.
class QueueLog final : public MidiLayer {
public:
    uint16_t midi_open() override { return 0; }
    void midi_close() override {}
    void midi_queue_byte(uint8_t b) override { to_selected.push_back(b); }
    void midi_queue_all(uint8_t b) override {
        to_all.push_back(b);
        // The flag stays set, so a single late byte is still visible when the test ends.
        if (flushed) queued_after_flush = true;
    }
    void midi_pump() override {}
    void midi_flush() override {
        flushed = true;
        to_all_at_flush = to_all.size();
    }
    void midi_send_now(uint8_t) override {}
    uint8_t midi_busy() override { return 0; }
    bool midi_output_pending() const override { return false; }
    uint8_t port_select_bits() const override { return 0x10; }

    std::vector<uint8_t> to_all;
    std::vector<uint8_t> to_selected;
    size_t to_all_at_flush = 0;
    bool flushed = false;
    bool queued_after_flush = false;
};

TEST(MidiAllNotesOff, QueuesTheResetOfEveryChannelToAllPortsThenFlushes) {
    QueueLog midi;
    midi.midi_all_notes_off();
    std::vector<uint8_t> expected;
    for (uint8_t n = 0; n < 16; ++n) {
        const uint8_t s = uint8_t(0xB0 | n);
        // Four control changes with value 0 per channel, and the status byte is repeated before
        // each of them rather than left to running status. Channel 3 starts B3 7C 00 B3 7F 00.
        // That makes 16 * 4 * 3 = 192 bytes.
        for (uint8_t b :
             std::initializer_list<uint8_t>{s, uint8_t(0x7C), uint8_t(0), s, uint8_t(0x7F), uint8_t(0), s,
                                            uint8_t(0x79), uint8_t(0), s, uint8_t(0x7B), uint8_t(0)})
            expected.push_back(b);
    }
    EXPECT_EQ(midi.to_all, expected);
    EXPECT_EQ(midi.to_all.size(), 192u);
    EXPECT_TRUE(midi.to_selected.empty());
    EXPECT_TRUE(midi.flushed);
    EXPECT_FALSE(midi.queued_after_flush);
}

}  // namespace
}  // namespace zun
