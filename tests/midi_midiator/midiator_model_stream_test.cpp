// A mixed stream queued to the ports goes through the device layer and the UART, and the
// model of the interface decodes every select rule back to the port and byte it was meant for.
#include <gtest/gtest.h>

#include "midi_midiator/midiator_stack_fixture.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Notes with running status, a controller, a short SysEx and clocks, on channel `q`.
Bytes message_round(int round, uint8_t q) {
    const uint8_t key = uint8_t(0x30 + round);
    return {uint8_t(0x90 | q),
            key,
            0x40,
            uint8_t(key + 4),
            0x40,  // running status
            0xF8,  // clock inside the stream
            uint8_t(0xB0 | q),
            0x07,
            uint8_t(0x60 + round),
            0xF0,
            0x7D,
            uint8_t(round),
            q,
            0xF7,
            uint8_t(0x80 | q),
            key,
            0x00};
}

// Rules A and C reach all four ports whatever the order on the line: the ports take turns
// mid-message as the pump serves queue 0 first.
TEST(MidiatorModelStream, RulesAAndCDecodeEachByteToItsPort) {
    struct Case {
        uint8_t model;
        std::vector<uint8_t> ports;
    };
    const Case cases[] = {{kModel103, {0, 1, 2, 3}}, {kModel102, {3, 1, 2, 0}}, {kModel114, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        MidiatorStack f(c.model);
        ASSERT_EQ(f.layer.midi_open(), 0);
        std::array<Bytes, 4> expected;
        expected[0].push_back(0x80);  // the presence byte
        for (int round = 0; round < 6; ++round) {
            for (uint8_t q : c.ports) {
                f.layer.out_port_select = uint8_t(q << 4);
                for (uint8_t b : message_round(round, q)) {
                    f.layer.midi_queue_byte(b);
                    expected[q].push_back(b);
                }
            }
            f.layer.midi_queue_all(0xF8);
            for (Bytes& e : expected) e.push_back(0xF8);
            for (int i = 0; i < 20; ++i) {
                f.layer.midi_pump();
                f.machine.wait_for_event();
            }
        }
        f.layer.midi_flush();
        for (uint8_t q = 0; q < 4; ++q)
            EXPECT_EQ(f.sockets.sent[q], expected[q]) << "model " << int(c.model) << " port " << int(q);
        EXPECT_EQ(f.model.garbled_frames(), 0u);
    }
}

// Rule B: a port change rides on a status byte and carries only bit 0 of the port, so whole
// messages reach ports 0 and 1 (the all-port clocks of queues 2 and 3 land there too), and a
// data byte to a new port gets no pulse and goes where the last byte went.
TEST(MidiatorModelStream, RuleBReachesPortsZeroAndOneByStatusBytes) {
    MidiatorStack f(kModel101);
    ASSERT_EQ(f.layer.midi_open(), 0);
    std::array<Bytes, 4> expected;
    expected[0].push_back(0x80);
    for (int round = 0; round < 6; ++round) {
        for (uint8_t q : std::initializer_list<uint8_t>{uint8_t(0), uint8_t(1)}) {
            f.layer.out_port_select = uint8_t(q << 4);
            for (uint8_t b : message_round(round, q)) {
                f.layer.midi_queue_byte(b);
                expected[q].push_back(b);
            }
            f.layer.midi_flush();
        }
        f.layer.midi_queue_all(0xF8);
        for (int q = 0; q < 4; ++q) expected[q & 1].push_back(0xF8);
        f.layer.midi_flush();
    }
    f.layer.out_port_select = 0x10;
    f.layer.midi_queue_byte(0x91);
    f.layer.midi_flush();
    f.layer.out_port_select = 0x00;
    f.layer.midi_queue_byte(0x3C);  // a data byte to port 0 after port 1
    f.layer.midi_flush();
    expected[1].push_back(0x91);
    expected[1].push_back(0x3C);
    EXPECT_EQ(f.sockets.sent[0], expected[0]);
    EXPECT_EQ(f.sockets.sent[1], expected[1]);
    EXPECT_TRUE(f.sockets.sent[2].empty());
    EXPECT_TRUE(f.sockets.sent[3].empty());
}

}  // namespace
}  // namespace zun::test
