// The MIDI input modules through the cycle runner, fed by the input parser: received
// program and control changes, system-exclusive recording and sending, the short send and
// the real-time messages.

#include <initializer_list>

#include "shared/received_midi.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Feeds raw MIDI bytes to the input parser, runs the modules and checks what they show, record or
// send. Received data reaches the modules through program.received and MemoryB, so receive() must
// come before the cycle() that is to notice it. Sending takes two routes that are checked apart:
// sent_now() holds bytes that went straight out, while sent() and sent_with_ports() return queued
// ones. Several inputs act on an edge, and a test must run a pass with the input at 0 before it
// can trigger them again.
constexpr uint8_t kProgin = 0x98, kCtrlin = 0x1A, kSxget = 0x10, kSxput = 0x11;
constexpr uint8_t kSysxo = 0x14, kStopo = 0x9D;

class MidiInput : public test::ModuleProgramTest {
protected:
    MidiInput() : ModuleProgramTest({.families = {midi_input_handlers()}}) {}

    // The parser runs at once, outside any pass: tables and recorded bytes change here, module
    // outputs at the next cycle().
    void receive(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) midi_parse_input(program.received, program.memory_b, b);
    }
    void store_b(uint16_t at, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) program.memory_b.set_u8(at++, b);
    }
    // Empties the record as it reads it, so each call returns only the bytes sent since the call
    // before.
    std::vector<int> sent_now() {
        std::vector<int> bytes;
        for (const test::SentNow& s : midi->sent_now) bytes.push_back(s.value);
        midi->sent_now.clear();
        return bytes;
    }
    // Both output digit cells blinking.
    bool digits_blink(const ModuleRecord& rec) {
        // True if either digit cell has attribute bit 7 set, so a false result means that neither
        // blinks.
        return (box_attr(rec, 2, 1) & 0x80) != 0 || (box_attr(rec, 2, 2) & 0x80) != 0;
    }
};

// The channel is the low four bits of input 1 and the controller the low seven of input 2: 12h
// selects channel 2 and 87h controller 7. Controller 7 is sent on channels 2 and 3 with different
// values, so a wrong channel would show.
TEST_F(MidiInput, ProginAndCtrlinReadTheReceivedTablesByMaskedChannelAndController) {
    const ModuleRecord prog = place(kProgin);
    const ModuleRecord ctrl = place(kCtrlin);
    receive({0xC2, 0x15, 0xB2, 0x07, 0x64, 0xB3, 0x07, 0x11});
    set_input(prog, 1, 0x12);  // channel 2
    set_input(ctrl, 1, 0x12);
    set_input(ctrl, 2, 0x87);  // controller 7
    cycle();
    EXPECT_EQ(prog.output(), 0x15);
    EXPECT_EQ(ctrl.output(), 0x64);
    EXPECT_EQ(hex_at(prog, 2), "15");
    EXPECT_EQ(hex_at(ctrl, 2), "64");
    set_input(ctrl, 1, 0x03);
    receive({0xC2, 0x16});
    cycle();
    EXPECT_EQ(ctrl.output(), 0x11);
    EXPECT_EQ(prog.output(), 0x16);
}

TEST_F(MidiInput, SxgetPointsTheRecorderAtItsEdgeAndShowsWhereTheDataEnded) {
    const ModuleRecord rec = place(kSxget);
    set_input(rec, 1, 0x00);
    set_input(rec, 2, 0x10);
    set_input(rec, 3, 0x01);
    // This pass must come before the message: it sees the edge on input 3, sets the recorder to
    // 1000h and enables it.
    cycle();
    EXPECT_EQ(program.received.sysex_rx_enable, 1);
    receive({0xF0, 0x43, 0xF8, 0x10, 0xF7});  // the clock byte is not stored
    cycle();
    // Four bytes were stored from 1000h, so the pointer is 1004h. The output is its low byte, or
    // its high byte once input 4 is non-zero.
    EXPECT_EQ(rec.output(), 0x04);
    EXPECT_EQ(hex_at(rec, 2), "04");
    for (uint16_t a = 0; a < 4; ++a)
        EXPECT_EQ(program.memory_b.u8(uint16_t(0x1000 + a)), (std::array<int, 4>{0xF0, 0x43, 0x10, 0xF7}[a]));
    set_input(rec, 4, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x10);

    // Held non-zero: no new edge, so the next message follows the first.
    set_input(rec, 4, 0);
    // The new start address 1080h has no effect yet, because input 3 goes from 1 to 5 without
    // passing 0. The three bytes land at 1004h to 1006h and the pointer ends at 1007h.
    set_input(rec, 1, 0x80);
    set_input(rec, 3, 0x05);
    cycle();
    receive({0xF0, 0x01, 0xF7});
    cycle();
    EXPECT_EQ(rec.output(), 0x07);
    EXPECT_EQ(program.memory_b.u8(0x1004), 0xF0);

    // Enable 0 protects MemoryB; the next edge points the recorder again.
    set_input(rec, 3, 0);
    cycle();
    EXPECT_EQ(program.received.sysex_rx_enable, 0);
    receive({0xF0, 0x02, 0xF7});
    EXPECT_EQ(program.memory_b.u8(0x1007), 0x00);
    set_input(rec, 3, 1);
    cycle();
    EXPECT_EQ(program.received.sysex_rx_pointer, 0x1080);
}

// Inputs 1 and 2 give the start address, 3 sends and 4 selects the high byte of the end address.
// Word 5 keeps the address after the last byte sent, and the output shows one more than its low
// byte: 200Ah gives 0Bh.
TEST_F(MidiInput, SxputSendsOneMessageStraightOutAfterFlushingTheQueues) {
    const ModuleRecord rec = place(kSxput);
    cycle();
    EXPECT_EQ(rec.output(), 0x3F);  // the end address starts at B83Eh
    set_input(rec, 4, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0xB8);
    set_input(rec, 4, 0);

    // A second message follows directly at 200Ah. With 01h on the send input it must stay unsent.
    store_b(0x2000, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0xF7, 0xF0, 0x01, 0xF7});
    set_input(rec, 1, 0x00);
    set_input(rec, 2, 0x20);
    set_input(rec, 3, 0x01);
    // Selecting port 1 beforehand shows that the module itself sets the selection back to 0.
    midi->out_port_select = 1;
    cycle();
    EXPECT_EQ(sent_now(), (std::vector<int>{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0xF7}));
    EXPECT_EQ(midi->flushes, 1);
    EXPECT_EQ(midi->out_port_select, 0);
    EXPECT_EQ(rec.word(5), 0x200A);
    EXPECT_EQ(rec.output(), 0x0B);
    EXPECT_EQ(hex_at(rec, 2), "0B");
    EXPECT_FALSE(digits_blink(rec));
    cycle();  // the send input stays non-zero: no second send
    EXPECT_TRUE(sent_now().empty());
    set_input(rec, 4, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x20);
}

TEST_F(MidiInput, SxputChainsAdjacentMessagesWithAPauseBetweenThem) {
    const ModuleRecord rec = place(kSxput);
    // The first two messages touch, so 80h on the send input sends both. The 00h at 0306h ends the
    // chain, and the third message is not reached.
    store_b(0x0300, {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7, 0x00, 0xF0, 0x03, 0xF7});
    set_input(rec, 2, 0x03);
    set_input(rec, 3, 0x80);
    const int64_t before = clock.now_ns();
    cycle();
    EXPECT_EQ(sent_now(), (std::vector<int>{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}));
    // One tick is taken as 2047 counts of the PC timer's 1,193,182 Hz clock, so four ticks are
    // about 6.86 ms. The last F7h is followed by a pause too, hence two pauses, about 13.7 ms,
    // with 1 ms allowed on top.
    const int64_t four_ticks = 4LL * 2047 * 1'000'000'000 / 1'193'182;
    EXPECT_GE(clock.now_ns() - before, 2 * four_ticks);  // after each F7h
    EXPECT_LT(clock.now_ns() - before, 2 * four_ticks + 1'000'000);
    EXPECT_EQ(rec.word(5), 0x0306);
    EXPECT_EQ(rec.output(), 0x07);
}

// From FFF0h there are 16 bytes up to FFFFh. The address then wraps to 0000h, which has to end the
// send, or it would go round MemoryB for want of an F7h.
TEST_F(MidiInput, SxputWithoutAnEndByteStopsAtTheEndOfMemoryB) {
    const ModuleRecord rec = place(kSxput);
    set_input(rec, 1, 0xF0);
    set_input(rec, 2, 0xFF);
    set_input(rec, 3, 0xFF);
    cycle();
    EXPECT_EQ(sent_now().size(), 16u);
    EXPECT_EQ(rec.word(5), 0x0000);
    EXPECT_EQ(rec.output(), 0x01);
}

TEST_F(MidiInput, SysxoSendsItsDataBelow80hBetweenF0AndF7OnceAnEdge) {
    const ModuleRecord rec = place(kSysxo);
    const uint8_t data[] = {0x7E, 0x00, 0xFF, 0x06, 0x01, 0xFF, 0xFF, 0xFF};
    // Words 2 to 9 carry the data. The FFh values are 80h or above and are left out without ending
    // the message.
    for (uint16_t k = 0; k < 8; ++k) set_input(rec, uint16_t(k + 2), data[k]);
    cycle();
    EXPECT_TRUE(sent().empty());
    midi->out_port_select = 1;
    set_input(rec, 1, 1);
    // Taken after the idle pass, so that the difference counts the pumps of the sending pass
    // alone.
    const int pumps = midi->pumps;
    cycle();
    EXPECT_EQ(sent_with_ports(), (std::vector<test::QueuedByte>{
                                     {1, 0xF0}, {1, 0x7E}, {1, 0x00}, {1, 0x06}, {1, 0x01}, {1, 0xF7}}));
    EXPECT_EQ(midi->pumps - pumps, 2);  // its own pump and the ending's
    cycles(2);
    EXPECT_TRUE(sent().empty());
    set_input(rec, 10, 0x80);  // a late input after a skipped one is still sent
    set_input(rec, 9, 0x05);
    // A pass at 0 arms the send input again; going straight from 1 to 2 would be no edge.
    set_input(rec, 1, 0);
    cycle();
    set_input(rec, 1, 2);
    cycle();
    EXPECT_EQ(sent(), (std::vector<int>{0xF0, 0x7E, 0x00, 0x06, 0x01, 0x05, 0xF7}));
}

// Each message sets its own bit, and the bits add up: FCh gives 01h, FAh 02h and FBh 04h, so all
// three give 07h. Bit 7 shows the system hold.
TEST_F(MidiInput, StopoReportsReceivedMessagesUntilCleared) {
    const ModuleRecord rec = place(kStopo);
    receive({0xFA});  // before the first run: not reported
    cycle();
    EXPECT_EQ(rec.output(), 0x00);
    cycle();
    EXPECT_EQ(rec.output(), 0x02);  // the count last seen started at 0
    receive({0xFC});
    cycle();
    EXPECT_EQ(rec.output(), 0x03);
    EXPECT_TRUE(lit(rec, 0, 0));
    receive({0xFB});
    cycle();
    EXPECT_EQ(rec.output(), 0x07);
    set_input(rec, 6, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x00);
    EXPECT_FALSE(lit(rec, 0, 0));
    receive({0xFA});
    cycle();  // clear still non-zero: no second clear
    EXPECT_EQ(rec.output(), 0x02);
    globals.set_hold(kHoldSystem);
    cycle();
    EXPECT_EQ(rec.output(), 0x82);
    globals.set_hold(0);
    // The pass at 0 makes the next 1 a fresh edge. That clear removes the message bits but not bit
    // 7, which follows the hold and keeps the lamp on.
    set_input(rec, 6, 0);
    cycle();
    set_input(rec, 6, 1);
    globals.set_hold(kHoldSystem);
    cycle();
    EXPECT_EQ(rec.output(), 0x80);
    EXPECT_TRUE(lit(rec, 0, 0));
    EXPECT_EQ(hex_at(rec, 2), "80");
}

// Inputs 1 to 5 send FCh, FAh, FBh, FFh and F6h in that order. The second pass with the inputs
// still at 1 must add nothing. Port -1 in the record stands for all ports.
TEST_F(MidiInput, StopoSendsEachRealTimeMessageOnceAnEdgeToEveryPort) {
    const ModuleRecord rec = place(kStopo);
    cycle();
    for (uint16_t k = 1; k <= 5; ++k) set_input(rec, k, 1);
    cycle();
    cycle();
    EXPECT_EQ(sent_with_ports(),
              (std::vector<test::QueuedByte>{{-1, 0xFC}, {-1, 0xFA}, {-1, 0xFB}, {-1, 0xFF}, {-1, 0xF6}}));
    for (uint16_t k = 1; k <= 5; ++k) set_input(rec, k, 0);
    for (uint8_t v : std::initializer_list<uint8_t>{0, 1, 0, 1}) {
        set_input(rec, 2, v);
        cycle();
    }
    EXPECT_EQ(sent(), (std::vector<int>{0xFA, 0xFA}));
}

}  // namespace
}  // namespace zun
