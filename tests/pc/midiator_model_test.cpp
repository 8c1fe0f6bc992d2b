#include "pc/midiator_model.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <memory>
#include <vector>

#include "pc/machine.h"
#include "pc/uart8250.h"
#include "support/midi_capture.h"

namespace pc {
namespace {

using U = Uart8250;
constexpr uint16_t kBase = kCom2.base;

TEST(MidiatorModel, ModelBytesChooseRuleAndLine) {
    struct Case {
        uint8_t model;
        MidiatorRule rule;
        uint32_t rate;
        uint8_t data_bits;
        int outputs;
    };
    const Case cases[] = {
        {101, MidiatorRule::b, 28800, 7, 2}, {102, MidiatorRule::a, 28800, 7, 4},
        {103, MidiatorRule::a, 28800, 7, 4}, {114, MidiatorRule::c, 38400, 8, 4},
        {0, MidiatorRule::a, 28800, 7, 4},   {0xFF, MidiatorRule::a, 28800, 7, 4},
    };
    for (const Case& c : cases) {
        const MidiatorModelInfo info = midiator_model_info(c.model);
        EXPECT_EQ(info.rule, c.rule) << int(c.model);
        EXPECT_EQ(info.format.bit_rate(), c.rate) << int(c.model);
        EXPECT_EQ(info.format.data_bits, c.data_bits) << int(c.model);
        EXPECT_EQ(info.outputs, c.outputs) << int(c.model);
    }
}

TEST(MidiatorModel, SelectPulsesDecodeToPortAndStatusFlag) {
    struct Case {
        MidiatorRule rule;
        std::vector<int> bits;
        int port_before;
        MidiatorSelect result;
    };
    const Case cases[] = {
        // Rule A: three pulses carry bit 7, port bit 1 and port bit 0; none keeps the port.
        {MidiatorRule::a, {1, 1, 0}, 0, {2, true}},
        {MidiatorRule::a, {0, 0, 1}, 0, {1, false}},
        {MidiatorRule::a, {1, 1, 1}, 2, {3, true}},
        {MidiatorRule::a, {}, 3, {3, false}},
        {MidiatorRule::a, {0, 1, 0, 0}, 3, {0, true}},  // an older edge shifted out
        // Rule B: one pulse is a status byte to port bit 0; three as rule A, port bit 0 only.
        {MidiatorRule::b, {1}, 0, {1, true}},
        {MidiatorRule::b, {0}, 1, {0, true}},
        {MidiatorRule::b, {1, 0, 1}, 1, {1, true}},
        {MidiatorRule::b, {1, 1, 0}, 1, {0, true}},
        {MidiatorRule::b, {}, 1, {1, false}},
        // Rule C: two pulses carry the port; bit 7 travels in the frame.
        {MidiatorRule::c, {1, 0}, 0, {2, false}},
        {MidiatorRule::c, {1, 1}, 0, {3, false}},
        {MidiatorRule::c, {0, 0}, 3, {0, false}},
        {MidiatorRule::c, {}, 2, {2, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_select_pulses(c.rule, c.bits, c.port_before), c.result)
            << int(c.rule) << " bits " << c.bits.size() << " from " << c.port_before;
    }
}

// A COM2 with the box behind it, and the device layer's side of the line played by hand:
// the port programmed as its open and start do, bytes sent by its select rules.
struct Box {
    FakeClock clock{1'000'000'000};
    Machine machine{clock};
    test::MidiCapture midi;
    std::unique_ptr<MidiatorModel> model;
    std::unique_ptr<Uart8250> uart;
    uint8_t model_byte;
    int last_port = 0xFF;

    explicit Box(uint8_t model_number, int wake_fd = -1) : model_byte(model_number) {
        midi.wake_fd = wake_fd;
        model = std::make_unique<MidiatorModel>(model_number, clock, midi);
        uart = std::make_unique<Uart8250>(machine, kCom2, *model);
        machine.cli();
        out(U::kIer, 0);
        out(U::kMcr, 0);
        out(U::kLcr, U::kLcrDlab);
        out(U::kData, model_number == kMidiatorModel114 ? 3 : 4);
        out(U::kIer, 0);
        out(U::kLcr, model_number == kMidiatorModel114 ? 0x03 : 0x02);
        out(U::kMcr, U::kMcrDtr);
        clock.advance_ns(330'000'000);  // the open's six-tick wait
        out(U::kMcr, U::kMcrDtr | U::kMcrOut2);
        out(U::kIer, 0x09);
    }
    uint8_t in(uint16_t offset) { return machine.in(uint16_t(kBase + offset)); }
    void out(uint16_t offset, uint8_t v) { machine.out(uint16_t(kBase + offset), v); }
    void pulse(int v) {
        out(U::kMcr, uint8_t(0x08 + 0x02 * v));
        out(U::kMcr, uint8_t(0x09 + 0x02 * v));
    }
    // The pulses of send rules A, B and C and of the same-port rules.
    std::vector<int> select_bits(int port, uint8_t b) {
        const int bit7 = b >> 7;
        const int hi = (port >> 1) & 1, lo = port & 1;
        if (port != last_port) {
            last_port = port;
            if (model_byte == kMidiatorModel114) return {hi, lo};
            if (model_byte == kMidiatorModel101) return bit7 ? std::vector<int>{lo} : std::vector<int>{};
            return {bit7, hi, lo};
        }
        if (model_byte == kMidiatorModel114 || !bit7) return {};
        return {bit7, hi, lo};
    }
    void send(int port, uint8_t b) {
        const std::vector<int> bits = select_bits(port, b);
        for (int v : bits) pulse(v);
        if (!bits.empty()) out(U::kMcr, 0x09);
        out(U::kData, b);
        clock.advance_ns(uart->format().frame_ns());
        machine.poll();
        in(U::kMsr);  // the handler's look at the answer
        machine.poll();
    }
};

TEST(MidiatorModel, AMixedStreamToEveryPortComesOutOfTheRightSockets) {
    struct Byte {
        int port;
        uint8_t b;
    };
    // clang-format off
    const std::vector<Byte> stream = {
        {0, 0x90}, {0, 0x3C}, {0, 0x40}, {1, 0x41},                                    // data to a new port
        {2, 0x91}, {2, 0x40}, {2, 0x7F}, {2, 0x43},                                    // running status
        {1, 0xF8}, {3, 0xF0}, {3, 0x43}, {3, 0x10}, {3, 0xF7}, {1, 0x45},
        {0, 0xF8}, {0, 0x80}, {0, 0x3C}, {0, 0x00}, {3, 0xB5}, {3, 0x07}, {3, 0x64},
    };
    // clang-format on
    struct Case {
        uint8_t model;
        int outputs;
    };
    for (const Case& k : {Case{103, 4}, Case{102, 4}, Case{114, 4}, Case{101, 2}}) {
        Box box(k.model);
        std::array<std::vector<uint8_t>, 4> expected;
        int box_port = 0;
        for (const Byte& s : stream) {
            if (s.port >= k.outputs) continue;
            // Rule B gives a data byte to a new port no pulse: it follows the last status.
            const bool follows = k.model == kMidiatorModel101 && s.port != box.last_port && !(s.b & 0x80);
            if (!follows) box_port = s.port;
            box.send(s.port, s.b);
            expected[size_t(box_port)].push_back(s.b);
        }
        for (size_t p = 0; p < 4; ++p)
            EXPECT_EQ(box.midi.sent[p], expected[p]) << int(k.model) << " port " << p;
        EXPECT_EQ(box.model->garbled_frames(), 0u);
    }
}

TEST(MidiatorModel, SevenBitModelsRingWhileAByteIsSent) {
    Box box(103);
    box.in(U::kMsr);
    box.out(U::kData, 0x40);
    box.machine.poll();
    EXPECT_EQ(box.in(U::kMsr), kLineRi);  // the ring's start sets no delta bit
    EXPECT_FALSE(box.uart->irq_raised());
    const int64_t frame = box.uart->format().frame_ns();
    EXPECT_EQ(box.machine.next_deadline_ns(), box.clock.now_ns() + frame);
    box.clock.advance_ns(frame);
    box.machine.poll();
    EXPECT_TRUE(box.uart->irq_raised());
    EXPECT_EQ(box.in(U::kIir), U::kIirModemStatus);
    EXPECT_EQ(box.in(U::kLsr)&0x60, 0x60);
    EXPECT_EQ(box.in(U::kMsr), U::kMsrTrailingRi);
}

TEST(MidiatorModel, Model114AcknowledgesOnDsrOnlyAfterCtsWasSeen) {
    Box box(114);
    EXPECT_EQ(box.in(U::kMsr)&0xF0, kLineCts | kLineDsr);
    box.out(U::kData, 0x90);
    box.machine.poll();
    EXPECT_EQ(box.in(U::kMsr), U::kMsrDeltaCts | U::kMsrDeltaDsr);  // both off while it is sent
    box.clock.advance_ns(box.uart->format().frame_ns());
    box.clock.advance_ns(10'000'000);  // however long the PC takes to look
    box.machine.poll();
    box.machine.poll();
    EXPECT_EQ(box.uart->unread_modem_deltas(), U::kMsrDeltaCts);
    EXPECT_EQ(box.in(U::kMsr), kLineCts | U::kMsrDeltaCts);
    // The acknowledge is a separate change after that look.
    EXPECT_EQ(box.in(U::kIir), U::kIirModemStatus);
    EXPECT_EQ(box.in(U::kMsr), kLineCts | kLineDsr | U::kMsrDeltaDsr);
    EXPECT_EQ(box.in(U::kIir), U::kIirNone);
    EXPECT_EQ(box.midi.sent[0], (std::vector<uint8_t>{0x90}));
}

TEST(MidiatorModel, ReceivedBytesCarryBitSevenOnDcdOnSevenBitModels) {
    for (const uint8_t model : std::initializer_list<uint8_t>{uint8_t(103), uint8_t(114)}) {
        Box box(model);
        box.midi.incoming = {0x90, 0x3C, 0x00, 0xF8};
        std::vector<uint8_t> got;
        for (int i = 0; i < 40 && got.size() < 4; ++i) {
            box.clock.advance_ns(100'000);
            box.machine.poll();
            const uint8_t msr = box.in(U::kMsr);  // as the handler: status first, then the byte
            if (box.in(U::kLsr)&U::kLsrDataReady) {
                uint8_t b = box.in(U::kData);
                if (model != kMidiatorModel114 && (msr & kLineDcd)) b |= 0x80;
                got.push_back(b);
            }
            EXPECT_EQ(box.in(U::kLsr)&U::kLsrOverrun, 0);
        }
        EXPECT_EQ(got, (std::vector<uint8_t>{0x90, 0x3C, 0x00, 0xF8})) << int(model);
    }
}

// Clearing the wake-up reads its descriptor: only after a look found it readable.
TEST(MidiatorModel, TheInputWakeIsClearedOnlyAfterALookFoundIt) {
    int fds[2] = {-1, -1};
    ASSERT_EQ(::pipe(fds), 0);
    {
        Box box(103, fds[0]);
        box.machine.poll();
        const int cleared = box.midi.wake_clears;
        for (int i = 0; i < 10; ++i) box.machine.poll();  // no time passes: no new look
        EXPECT_EQ(box.midi.wake_clears, cleared);
        box.clock.advance_ns(Machine::kLookIntervalNs);
        box.machine.poll();
        EXPECT_EQ(box.midi.wake_clears, cleared + 1);
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(MidiatorModel, TheNextFrameWaitsUntilThePcHasTakenTheLastOne) {
    Box box(103);
    box.midi.incoming = {0x90, 0x91};
    box.clock.advance_ns(10'000'000);
    for (int i = 0; i < 5; ++i) {
        box.machine.poll();
        box.clock.advance_ns(1'000'000);
    }
    EXPECT_EQ(box.in(U::kLsr) & (U::kLsrDataReady | U::kLsrOverrun), U::kLsrDataReady);
    EXPECT_EQ(box.midi.incoming.size(), 1u);
    EXPECT_EQ(box.in(U::kData), 0x10);
}

TEST(MidiatorModel, FramesOnAnotherLineAreGarbledAndUnanswered) {
    Box box(114);
    box.out(U::kLcr, U::kLcrDlab);  // 28800 7N1, as a 7-bit model would want
    box.out(U::kData, 4);
    box.out(U::kLcr, 0x02);
    box.in(U::kMsr);
    box.out(U::kData, 0x90);
    box.clock.advance_ns(1'000'000);
    box.machine.poll();
    EXPECT_EQ(box.model->garbled_frames(), 1u);
    EXPECT_TRUE(box.midi.sent[0].empty());
    EXPECT_EQ(box.in(U::kMsr), kLineCts | kLineDsr);
}

TEST(MidiatorModel, SelectPulsesLongBeforeAFrameAreForgotten) {
    Box box(101);
    box.pulse(1);
    box.out(U::kMcr, 0x09);
    box.clock.advance_ns(MidiatorModel::kSelectWindowNs + 1);
    box.pulse(1);
    box.out(U::kMcr, 0x09);
    box.out(U::kData, 0x90);
    EXPECT_EQ(box.midi.sent[1], (std::vector<uint8_t>{0x90}));  // one pulse: status to port 1
}

// A byte reaches its socket stamped with the end of its frame; the next one, written while the
// line is still busy with it, is stamped a frame later, not at the time of its write.
TEST(MidiatorModel, BytesLeaveStampedWithTheEndOfTheirFrame) {
    Box box(103);
    const int64_t frame = box.uart->format().frame_ns();
    const int64_t start = box.clock.now_ns();
    box.out(U::kData, 0x40);
    box.clock.advance_ns(frame / 3);
    box.out(U::kData, 0x41);  // into the holding register
    box.clock.advance_ns(2 * frame);
    box.machine.poll();
    EXPECT_EQ(box.midi.sent[0], (std::vector<uint8_t>{0x40, 0x41}));
    EXPECT_EQ(box.midi.stamps[0], (std::vector<int64_t>{start + frame, start + 2 * frame}));
}

// Input that the host holds back reaches the line when it is due, and the machine's wait
// wakes for it then.
TEST(MidiatorModel, HeldInputStartsItsFrameWhenDue) {
    Box box(103);
    box.midi.clock = &box.clock;
    const int64_t due = box.clock.now_ns() + 2'000'000;
    box.midi.incoming = {0x35};
    box.midi.incoming_due = {due};
    box.machine.poll();
    EXPECT_EQ(box.in(U::kLsr)&U::kLsrDataReady, 0);
    EXPECT_EQ(box.machine.next_deadline_ns(), due);
    box.machine.wait_for_event();
    EXPECT_EQ(box.clock.now_ns(), due);
    for (int i = 0; i < 5 && !(box.in(U::kLsr)&U::kLsrDataReady); ++i) box.machine.wait_for_event();
    EXPECT_EQ(box.in(U::kLsr)&U::kLsrDataReady, U::kLsrDataReady);
    EXPECT_EQ(box.clock.now_ns(), due + box.uart->format().frame_ns());  // the frame starts when due
    EXPECT_EQ(box.in(U::kData), 0x35);
}

}  // namespace
}  // namespace pc
