// The speaker behind port 61h: the tone follows channel 2's count and sounds only while both
// the gate and the data bit are set; the host hears of changes at poll points.

#include <gtest/gtest.h>

#include <vector>

#include "pc/speaker.h"
#include "support/test_pc.h"

namespace {

// Records each tone the speaker reports beside the machine that makes it. The vector is declared
// ahead of the speaker whose callback fills it, so it is built first and destroyed last.
struct SpeakerPc : pc_test::TestPc {
    std::vector<pc::SpeakerTone> heard;
    pc::Speaker speaker{m, [this](const pc::SpeakerTone& t) { heard.push_back(t); }};

    // Sends a 16-bit count as two byte writes, low half first, as the control byte demands: 0x08E8
    // goes out as E8h, then 08h. Swapping them would load 0xE808.
    void load_channel2(uint16_t count) {
        m.out(0x43, 0xB6);  // channel 2, low then high, mode 3
        m.out(0x42, uint8_t(count));
        m.out(0x42, uint8_t(count >> 8));
    }
};

TEST(Speaker, SoundsOnlyWithGateAndDataBothSet) {
    struct Case {
        uint8_t port61;
        bool on;
    };
    // 0x03 sets just the two deciding bits, and 0xFC sets all but those two, so no other bit of
    // the port may switch the tone on or off.
    const Case cases[] = {{0x00, false}, {0x01, false}, {0x02, false},
                          {0x03, true},  {0xFF, true},  {0xFC, false}};
    for (const Case& c : cases) {
        SpeakerPc pc;
        pc.load_channel2(0x08E8);
        pc.m.out(0x61, c.port61);
        EXPECT_EQ(pc.speaker.tone().on, c.on) << "port 61h = " << int(c.port61);
    }
}

TEST(Speaker, FrequencyIsTheInputClockOverTheCount) {
    struct Case {
        uint16_t count;
        uint32_t divisor;
    };
    // A count of 0 must act as 65536, the longest a 16-bit counter has, which gives about 18.2 Hz
    // instead of a division by zero.
    for (const Case c : {Case{0x08E8, 0x08E8}, Case{0x0548, 0x0548}, Case{0, 65536}}) {
        SpeakerPc pc;
        pc.load_channel2(c.count);
        pc.m.out(0x61, 0x03);
        EXPECT_EQ(pc.speaker.tone().divisor, c.divisor);
        EXPECT_DOUBLE_EQ(pc.speaker.tone().hz(), 1193182.0 / c.divisor);
    }
    // 0x08E8 is 2280, and 1193182 / 2280 is about 523.33 Hz, inside the tolerance of 0.1.
    SpeakerPc pc;
    pc.load_channel2(0x08E8);
    EXPECT_NEAR(pc.speaker.tone().hz(), 523.3, 0.1);
}

TEST(Speaker, ReadsBackControlBitsWithStatusBitsOfAPc) {
    SpeakerPc pc;
    pc.m.out(0x61, 0xFE);  // status bits are not writable
    // The port is read twice because the refresh bit shows itself only as a difference between
    // reads.
    const uint8_t a = pc.m.in(0x61);
    const uint8_t b = pc.m.in(0x61);
    EXPECT_EQ(a & 0x0F, 0x0E);
    EXPECT_EQ(a & 0xC0, 0) << "no parity errors";
    EXPECT_NE(a & 0x10, b & 0x10) << "the refresh bit toggles";
    EXPECT_EQ(a & 0x20, 0x20) << "with the gate low, channel 2's output rests high";
}

TEST(Speaker, Channel2OutputIsASquareWaveWhileGated) {
    SpeakerPc pc;
    pc.load_channel2(1000);
    pc.m.out(0x61, 0x01);
    std::vector<int> seen;
    // Mode 3 holds the output high for the first half of the count and low for the second. With
    // 1000 clocks a period, 100 falls in the high half, 600 in the low half, and 1100 and 1600
    // repeat that one period later.
    for (int64_t clocks : {100, 600, 1100, 1600}) {
        pc.clock.set_ns(pc::pit_clocks_to_ns(clocks));
        seen.push_back((pc.m.in(0x61) & 0x20) != 0);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));
}

TEST(Speaker, TellsTheHostOfEachChangeAtPollPoints) {
    SpeakerPc pc;
    pc.load_channel2(0x08E8);
    pc.m.out(0x61, 0x03);
    EXPECT_TRUE(pc.heard.empty()) << "nothing before a poll point";
    // The second poll finds the same tone and must add nothing, so one entry is expected after two
    // polls.
    pc.m.poll();
    pc.m.poll();
    ASSERT_EQ(pc.heard.size(), 1u);
    EXPECT_EQ(pc.heard[0], (pc::SpeakerTone{true, 0x08E8}));
    pc.load_channel2(0x0548);
    pc.m.poll();
    // Dropping the data bit while the gate stays on is enough to end the tone, and that counts as
    // the third change.
    pc.m.out(0x61, 0x01);
    pc.m.poll();
    ASSERT_EQ(pc.heard.size(), 3u);
    EXPECT_EQ(pc.heard[1], (pc::SpeakerTone{true, 0x0548}));
    EXPECT_FALSE(pc.heard[2].on);
}

}  // namespace
