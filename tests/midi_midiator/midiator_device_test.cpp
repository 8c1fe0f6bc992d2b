#include <gtest/gtest.h>

#include "midi_midiator/device_fixture.h"
#include "pc/bios_data.h"
#include "shared/dos_vectors.h"

namespace zun::test {
namespace {

using Bits = std::vector<int>;

TEST(MidiatorSelectPulses, RulesByModelForNewAndSamePorts) {
    struct Case {
        uint8_t model;
        bool new_port;
        uint8_t port;
        uint8_t b;
        SelectPulses pulses;
    };
    const Case cases[] = {
        {kModel103, true, 2, 0x90, {{1, 1, 0}, 3}},   // rule A: bit 7, port bits 1 and 0
        {kModel103, true, 1, 0x40, {{0, 0, 1}, 3}},   // a data byte to a new port pulses too
        {kModel102, false, 3, 0xB0, {{1, 1, 1}, 3}},  // a status byte to the same port
        {kModelNone, false, 3, 0x3C, {}},             // a data byte to the same port
        {0x42, true, 0, 0xF8, {{1, 0, 0}, 3}},        // any other model is rule A
        {kModel101, true, 3, 0x90, {{1}, 1}},         // rule B: only port bit 0
        {kModel101, true, 2, 0x90, {{0}, 1}},
        {kModel101, true, 1, 0x40, {}},               // a data byte to a new port: none
        {kModel101, false, 1, 0x90, {{1, 0, 1}, 3}},  // a status byte to the same port: rule A
        {kModel114, true, 2, 0x40, {{1, 0}, 2}},      // rule C: port bits 1 and 0
        {kModel114, false, 2, 0x90, {}},              // never on the same port
    };
    for (const Case& c : cases)
        EXPECT_EQ(select_pulses(c.model, c.new_port, c.port, c.b), c.pulses)
            << int(c.model) << " " << c.new_port << " " << int(c.port) << " " << int(c.b);
}

// What the peer sees clocked in before each byte, and the frames, send by send.
TEST(MidiatorSend, PulsesOnTheLineBeforeEachByteByModel) {
    struct Step {
        uint8_t port;
        uint8_t b;
        Bits bits;
    };
    struct Case {
        uint8_t model;
        std::vector<Step> steps;
    };
    // clang-format off
    const Case cases[] = {
        {kModel103, {{0, 0xF8, {1, 0, 0}}, {2, 0x90, {1, 1, 0}}, {2, 0x3C, {}}, {2, 0x40, {}}, {2, 0x80, {1, 1, 0}}}},
        {kModel103, {{0, 0x3C, {0, 0, 0}}, {1, 0x40, {0, 0, 1}}}},
        {kModel101, {{3, 0x93, {1}}, {3, 0x83, {1, 1, 1}}, {2, 0x40, {}}, {2, 0x41, {}}, {2, 0x92, {1, 1, 0}}}},
        {kModel114, {{0, 0x90, {0, 0}}, {0, 0x3C, {}}, {0, 0x80, {}}, {3, 0x40, {1, 1}}, {1, 0xC1, {0, 1}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        DeviceFixture f;
        f.start(c.model);
        for (const Step& s : c.steps) {
            EXPECT_EQ(f.send_pulses(s.port, s.b), s.bits) << int(c.model) << " " << int(s.b);
            ASSERT_TRUE(f.settle());
        }
        const uint8_t data_mask = c.model == kModel114 ? 0xFF : 0x7F;
        ASSERT_EQ(f.line.frames.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(f.line.frames[i].data, c.steps[i].b & data_mask);
        // Between bytes DTR stays on and RTS off.
        EXPECT_EQ(f.line.control_levels().back(), (std::pair<bool, bool>{true, false}));
    }
}

// A half-pulse lasts the pulse delay's rounds of real time on a tty; 0 means 65536 rounds.
TEST(MidiatorSend, PulseDelayRoundsOfRealTimeOnlyWhereTheLineNeedsThem) {
    struct Case {
        int64_t round_ns;
        uint8_t delay;
        int64_t pulses_ns;  // three pulses, six halves
    };
    const Case cases[] = {
        {1000, 1, 6 * 1000}, {1000, 0x10, 6 * 16 * 1000}, {1000, 0, 6 * 65536LL * 1000}, {0, 0, 0}};
    for (const Case& c : cases) {
        DeviceFixture f(c.round_ns);
        f.start(kModel103, c.delay);
        const int64_t before = f.clock.now_ns();
        f.send_pulses(1, 0x91);
        EXPECT_EQ(f.clock.now_ns() - before, c.pulses_ns) << c.round_ns << " " << int(c.delay);
    }
}

TEST(MidiatorBusy, UntilTheInterruptSeesTheByteLeaveAndOnModel114ItsAcknowledge) {
    DeviceFixture f;
    f.start(kModel103);
    f.device.midiator_send(0, 0x90);
    EXPECT_EQ(f.device.midiator_busy(), 0x01);
    f.machine.poll();
    EXPECT_EQ(f.device.midiator_busy(), 0x01) << "RI is on while the frame is sent";
    f.clock.advance_ns(320'000);
    f.machine.poll();
    EXPECT_EQ(f.device.midiator_busy(), 0x00);

    // Model 114: CTS when the byte has left, DSR when the interface acknowledges it.
    DeviceFixture g;
    g.start(kModel114);
    g.line.answer = ScriptedSerialLine::Answer::none;
    g.device.midiator_send(0, 0x90);
    EXPECT_EQ(g.device.midiator_busy(), 0x03);
    g.line.set_lines_at(g.clock.now_ns() + 270'000, pc::kLineCts);
    g.line.set_lines_at(g.clock.now_ns() + 1'000'000, pc::kLineCts | pc::kLineDsr);
    g.clock.advance_ns(270'000);
    g.machine.poll();
    EXPECT_EQ(g.device.midiator_busy(), 0x02) << "sent, not yet acknowledged";
    g.clock.advance_ns(1'000'000);
    g.machine.poll();
    EXPECT_EQ(g.device.midiator_busy(), 0x00);
}

// An interface that never answers: the first byte leaves, every later send gives up after
// about 50 ms of machine time.
TEST(MidiatorBusy, SilentInterfaceTimesOutTheNextSend) {
    DeviceFixture f;
    f.start(kModel103);
    f.line.answer = ScriptedSerialLine::Answer::none;
    f.line.set_lines_at(0, pc::kLineRi);  // RI stays on: the byte never counts as sent
    f.machine.poll();
    EXPECT_NE(f.device.midiator_send(0, 0x90), kSendTimedOut);
    const int64_t before = f.clock.now_ns();
    EXPECT_EQ(f.device.midiator_send(0, 0x3C), kSendTimedOut);
    const int64_t waited = f.clock.now_ns() - before;
    EXPECT_GE(waited, MidiatorDevice::kWaitNs);
    EXPECT_LT(waited, 2 * MidiatorDevice::kWaitNs);
    EXPECT_EQ(f.line.frames.size(), 1u);
    EXPECT_EQ(f.device.midiator_busy(), 0x01);
}

// Model 114 before a port change: a missing acknowledge times the send out and leaves the
// last port as it was.
TEST(MidiatorBusy, Model114PortChangeWithoutAcknowledgeTimesOutAndKeepsTheLastPort) {
    DeviceFixture f;
    f.start(kModel114);
    f.line.answer = ScriptedSerialLine::Answer::none;
    f.device.midiator_send(1, 0x90);
    f.line.set_lines_at(f.clock.now_ns() + 270'000, pc::kLineCts);  // sent, never acknowledged
    ASSERT_TRUE(f.device.wait_until([&] { return f.device.midiator_busy() == 0x02; }));
    EXPECT_EQ(f.device.midiator_send(1, 0x3C), 0x3C3C) << "the same port needs no acknowledge";
    f.line.set_lines_at(f.clock.now_ns() + 270'000, 0);
    f.line.set_lines_at(f.clock.now_ns() + 270'000, pc::kLineCts, 0, true);
    ASSERT_TRUE(f.device.wait_until([&] { return f.device.midiator_busy() == 0x02; }));
    f.line.controls.clear();
    EXPECT_EQ(f.device.midiator_send(2, 0x92), kSendTimedOut);
    EXPECT_EQ(f.device.state().last_port, 1);
    EXPECT_TRUE(f.line.controls.empty());
    EXPECT_EQ(f.line.frames.size(), 2u);
}

TEST(MidiatorDelay, WaitsForChangesOfTheBiosTickCount) {
    const std::pair<uint8_t, uint32_t> cases[] = {{0, 1}, {64, 1}, {1, 1}, {6, 6}, {0x45, 5}};
    for (auto [n, changes] : cases) {
        DeviceFixture f;
        const pc::Segment bda(f.machine.memory(), pc::kBiosDataSegment);
        const uint16_t before = bda.u16(pc::kBdaTickCount);
        f.device.midiator_delay(n);
        EXPECT_EQ(uint16_t(bda.u16(pc::kBdaTickCount) - before), changes) << int(n);
    }
}

TEST(MidiatorOpen, SelectComAndSetModelChangeNothingWhileOpen) {
    DeviceFixture f;
    EXPECT_EQ(f.device.midiator_select_com(1), 1);
    EXPECT_EQ(f.device.midiator_select_com(7), 2) << "any other value switches to COM2";
    EXPECT_EQ(f.device.state().port(kData), 0x2F8);
    EXPECT_EQ(f.device.state().vector, 0x0B);
    EXPECT_EQ(f.device.midiator_set_model(kModel114), kModel103);
    ASSERT_NE(f.device.midiator_open(), nullptr);
    EXPECT_EQ(f.device.midiator_select_com(1), 2);
    EXPECT_EQ(f.device.midiator_set_model(kModel101), kModel114);
    EXPECT_EQ(f.device.state().model, kModel114);
    EXPECT_EQ(f.uart->format().bit_rate(), 38400u);
    EXPECT_EQ(f.uart->format().data_bits, 8);
    f.device.midiator_close();
    EXPECT_EQ(f.device.midiator_select_com(1), 1);
    EXPECT_EQ(f.device.state().port(kModemStatus), 0x3FE);
}

// Open, start and close on the first controller and the serial vector, which close puts back.
TEST(MidiatorOpen, StartUnmasksAndPrioritisesTheLineAndCloseRestoresTheVector) {
    const std::pair<pc::ComPort, uint8_t> cases[] = {{pc::kCom1, 1}, {pc::kCom2, 2}};
    for (auto [com, number] : cases) {
        DeviceFixture f(0, com);
        const uint8_t vector = number == 1 ? 0x0C : 0x0B;
        const uint8_t line_bit = number == 1 ? 0x10 : 0x08;
        const pc::FarPtr previous = f.machine.register_handler("previous serial handler", [](pc::Regs&) {});
        dos_set_vector(f.machine, vector, previous);
        f.device.midiator_select_com(number);
        ASSERT_NE(f.device.midiator_open(), nullptr);
        EXPECT_NE(f.machine.vector(vector), previous);
        EXPECT_EQ(f.machine.in(0x21) & line_bit, line_bit) << "masked until started";
        EXPECT_EQ(f.uart->format().bit_rate(), 28800u);
        EXPECT_EQ(f.uart->format().data_bits, 7);
        f.machine.io().set_write_log(true);
        f.device.midiator_start();
        EXPECT_EQ(f.machine.in(0x21) & line_bit, 0);
        const auto& log = f.machine.io().write_log();
        EXPECT_NE(
            std::find(log.begin(), log.end(), pc::PortWrite{0x20, uint8_t(0xC0 | (number == 1 ? 3 : 2))}),
            log.end());
        EXPECT_EQ(f.machine.in(uint16_t(com.base + kModemControl)), 0x09);
        EXPECT_EQ(f.machine.in(uint16_t(com.base + kInterruptEnable)), 0x09);
        f.machine.io().clear_write_log();
        f.device.midiator_close();
        EXPECT_EQ(f.machine.vector(vector), previous);
        EXPECT_EQ(f.machine.in(0x21) & line_bit, line_bit);
        EXPECT_EQ(log.front(), (pc::PortWrite{0x21, uint8_t(f.machine.in(0x21))}));
        EXPECT_EQ(log[1], (pc::PortWrite{0x20, 0xC7}));
        EXPECT_EQ(f.machine.in(uint16_t(com.base + kModemControl)), 0x00);
        EXPECT_EQ(f.machine.in(uint16_t(com.base + kInterruptEnable)), 0x00);
    }
}

// No serial port at the chosen address (or one whose host side failed): the open fails and
// leaves the controller and the vector as they were.
TEST(MidiatorOpen, FailsWhereNoSerialPortAnswers) {
    DeviceFixture f(0, pc::kCom2);
    f.device.midiator_select_com(1);
    const uint8_t mask = f.machine.in(0x21);
    const pc::FarPtr vector = f.machine.vector(0x0C);
    EXPECT_EQ(f.device.midiator_open(), nullptr);
    EXPECT_EQ(f.device.state().open, 0);
    EXPECT_EQ(f.machine.in(0x21), mask);
    EXPECT_EQ(f.machine.vector(0x0C), vector);
}

struct Receiving : DeviceFixture {
    explicit Receiving(uint8_t model) { start(model); }
    // Frames arrive 400 us apart, each taken by the interrupt before the next.
    void receive(const std::vector<uint8_t>& bytes, uint8_t lines = 0) {
        line.set_lines_at(clock.now_ns(), lines);
        for (uint8_t b : bytes) {
            clock.advance_ns(400'000);
            line.receive_at(clock.now_ns(), b);
            machine.poll();
        }
    }
};

TEST(MidiatorReceive, GetByteReturnsEachByteWithItsBitSevenFromTheModel) {
    struct Case {
        uint8_t model;
        uint8_t lines;
        uint8_t frame;
        uint16_t got;
    };
    // clang-format off
    const Case cases[] = {
        {kModel103, 0, 0x00, 0x8000},          // a received 00h
        {kModel103, pc::kLineDcd, 0x10, 0x8090},  // bit 7 from DCD
        {kModel101, 0, 0x3C, 0x803C},
        {kModel114, pc::kLineDcd, 0x15, 0x8015},  // eight data bits; DCD means nothing
        {kModel114, 0, 0xF8, 0x80F8},
    };
    // clang-format on
    for (const Case& c : cases) {
        Receiving f(c.model);
        EXPECT_EQ(f.device.midiator_get_byte(), 0) << "an empty ring";
        f.receive({c.frame}, c.lines);
        EXPECT_EQ(f.device.midiator_get_byte(), c.got) << int(c.model) << " " << int(c.frame);
        EXPECT_EQ(f.device.midiator_get_byte(), 0);
    }
}

// The ring keeps at most 512 bytes: the 513th is dropped and the order stays right.
TEST(MidiatorReceive, FullRingDropsTheNewByteAndStaysConsistent) {
    Receiving f(kModel114);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 513; ++i) bytes.push_back(uint8_t(i * 7));
    f.receive(bytes);
    EXPECT_EQ(f.device.state().rx_count, 512);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(f.device.midiator_get_byte(), 0x8000 | uint8_t(i * 7)) << i;
    EXPECT_EQ(f.device.midiator_get_byte(), 0);
    f.receive({0x42});
    EXPECT_EQ(f.device.midiator_get_byte(), 0x8042);
}

}  // namespace
}  // namespace zun::test
