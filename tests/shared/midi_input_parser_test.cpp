/*
 * Drives midi_parse_input one byte at a time and checks the state it leaves in ReceivedMidi and in
 * the memory B segment. Channel messages end up in the program and controller tables, real-time
 * bytes in four counters, and sysex bytes in memory at a moving pointer. The parser keeps its
 * place in rx between calls, so a message may be split over several feeds. Each test starts from
 * fresh state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc/memory.h"
#include "shared/data_layout.h"
#include "shared/received_midi.h"

namespace zun {
namespace {

using Bytes = std::vector<uint8_t>;

// The segment is a view of memory, so memory has to be declared, and thus constructed, before it.
struct Parser {
    pc::Memory memory;
    pc::Segment memory_b{memory, kMemoryBSegment};
    ReceivedMidi rx;

    void feed(const Bytes& bytes) {
        for (uint8_t b : bytes) midi_parse_input(rx, memory_b, b);
    }
    Bytes recorded(uint16_t from, size_t count) const {
        Bytes out(count);
        memory_b.read_bytes(from, out.data(), uint32_t(count));
        return out;
    }
};

TEST(MidiInputParser, StartsWithNothingReceivedAndBothInputPortsOn) {
    const ReceivedMidi rx;
    EXPECT_EQ(rx.input_port_mask, 3);
    EXPECT_EQ(rx.rx_state, kRxIdle);
    EXPECT_EQ(rx.last_input_port, 0);
}

TEST(MidiInputParser, FillsTheProgramAndControllerTables) {
    struct Case {
        const char* what;
        Bytes in;
        int program_channel;  // -1: no program expected
        uint8_t program;
        int controller_index;  // -1: no controller expected
        uint8_t value;
    };
    // A controller value is expected at controller * 16 + channel: B3 07 64 puts 64h at 7 * 16 + 3
    // = 115. The second case shows that a finished message returns to idle, so the following 07 50
    // is dropped and 64h stays.
    const Case cases[] = {
        {"control change", {0xB3, 0x07, 0x64}, -1, 0, 0x07 * 16 + 3, 0x64},
        {"no running status", {0xB3, 0x07, 0x64, 0x07, 0x50}, -1, 0, 0x07 * 16 + 3, 0x64},
        {"clock inside a program change", {0xC5, 0xF8, 0x10}, 5, 0x10, -1, 0},
        {"status byte taken as data", {0xC2, 0x90}, 2, 0x90, -1, 0},
        {"controller number ANDed with 7Fh", {0xBF, 0x81, 0x22}, -1, 0, 0x01 * 16 + 15, 0x22},
        {"data in state 0 is lost", {0x10, 0x20, 0x90, 0x3C, 0x64}, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Parser p;
        p.feed(c.in);
        for (int ch = 0; ch < 16; ++ch)
            EXPECT_EQ(p.rx.rx_program_table[size_t(ch)], ch == c.program_channel ? c.program : 0) << c.what;
        // The whole table of 128 controllers by 16 channels is scanned, so a write to a wrong
        // entry fails too.
        for (int i = 0; i < 2048; ++i)
            ASSERT_EQ(p.rx.rx_controller_table[size_t(i)], i == c.controller_index ? c.value : 0) << c.what;
        EXPECT_EQ(p.rx.rx_state, kRxIdle) << c.what;
        EXPECT_EQ(p.rx.last_input_port, 1) << c.what;
    }
}

TEST(MidiInputParser, CountsRealTimeBytesInAnyStateAndIgnoresActiveSensing) {
    Parser p;
    // F8h comes twice at the start and once between B0h and its controller number, giving 3. The
    // control change still completes with value 2, although FEh also interrupts it.
    p.feed({0xF8, 0xF8, 0xFC, 0xFA, 0xFB, 0xFB, 0xFB, 0xB0, 0xF8, 0x01, 0xFE, 0x02});
    EXPECT_EQ(p.rx.rx_realtime_counts, (std::array<uint8_t, 4>{3, 1, 1, 3}));
    EXPECT_EQ(p.rx.rx_controller_table[0x01 * 16], 0x02);

    Parser wrap;
    // The counters are bytes that wrap instead of stopping at 255: 257 clocks leave 1.
    for (int i = 0; i < 257; ++i) wrap.feed({0xF8});
    EXPECT_EQ(wrap.rx.rx_realtime_counts[kRxClock], 1);

    Parser sense;
    // Puts the parser in the middle of a control change, where a byte wrongly taken as data would
    // change the state or the phase.
    sense.rx.rx_state = kRxControl;
    sense.rx.rx_phase = 1;
    const ReceivedMidi before = sense.rx;
    sense.feed({0xFE});
    EXPECT_EQ(sense.rx.rx_state, before.rx_state);
    EXPECT_EQ(sense.rx.rx_phase, before.rx_phase);
    EXPECT_EQ(sense.rx.rx_realtime_counts, before.rx_realtime_counts);
}

TEST(MidiInputParser, RecordsAWholeSysexFromThePointerWhenEnabled) {
    Parser p;
    p.rx.sysex_rx_enable = 1;
    p.rx.sysex_rx_pointer = 0x1234;
    // Both F0h and F7h are recorded, and so are the undefined status bytes and 90h in between;
    // none of them ends the recording before F7h.
    const Bytes sysex{0xF0, 0x41, 0x10, 0xF9, 0xFD, 0xFF, 0x90, 0xF7};
    p.feed(sysex);
    EXPECT_EQ(p.recorded(0x1234, sysex.size()), sysex);
    EXPECT_EQ(p.rx.sysex_rx_pointer, 0x1234 + sysex.size());
    EXPECT_EQ(p.rx.rx_state, kRxIdle);
    p.feed({0x55});  // after F7h nothing more is recorded
    EXPECT_EQ(p.rx.sysex_rx_pointer, 0x1234 + sysex.size());
}

TEST(MidiInputParser, SysexWithRecordingOffOnlyChangesTheState) {
    Parser p;
    p.feed({0xF0, 0x41});
    EXPECT_EQ(p.rx.rx_state, kRxSysex);
    p.feed({0xF7});
    EXPECT_EQ(p.rx.rx_state, kRxIdle);
    EXPECT_EQ(p.rx.sysex_rx_pointer, 0);
    EXPECT_EQ(p.recorded(0, 3), (Bytes{0, 0, 0}));
}

TEST(MidiInputParser, SysexPointerWrapsWithinMemoryB) {
    Parser p;
    p.rx.sysex_rx_enable = 1;
    p.rx.sysex_rx_pointer = 0xFFFF;
    p.feed({0xF0, 0x7E});
    EXPECT_EQ(p.memory_b.u8(0xFFFF), 0xF0);
    EXPECT_EQ(p.memory_b.u8(0x0000), 0x7E);
    EXPECT_EQ(p.rx.sysex_rx_pointer, 1);
    // 1000h paragraphs are 64 KB, so this is the byte where the second write would land if the
    // pointer did not wrap from FFFFh to 0.
    EXPECT_EQ(p.memory.read8(pc::linear(kMemoryBSegment + 0x1000, 0)), 0);  // not past the segment
}

TEST(MidiInputParser, UndefinedStatusBytesAreIgnoredInStateZero) {
    Parser p;
    p.feed({0xF9, 0xFD, 0xFF, 0xC1, 0x07});
    EXPECT_EQ(p.rx.rx_program_table[1], 0x07);
}

TEST(MidiInputParser, MaskedInputParsesNothingButNotesThePort) {
    Parser p;
    // Mask 2 has bit 0 clear, and the fed bytes count as port 1. The port is still noted, but even
    // F0h leaves the state idle.
    p.rx.input_port_mask = 2;
    p.feed({0xF8, 0xC0, 0x05, 0xF0});
    EXPECT_EQ(p.rx.last_input_port, 1);
    EXPECT_EQ(p.rx.rx_realtime_counts[kRxClock], 0);
    EXPECT_EQ(p.rx.rx_program_table[0], 0);
    EXPECT_EQ(p.rx.rx_state, kRxIdle);
}

}  // namespace
}  // namespace zun
