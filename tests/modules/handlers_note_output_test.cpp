// noteo and noteo2 checked on the MIDI bytes they queue, port by port: first passes,
// velocity and release rules, note changes, channels and ports, mutes, slot disables and the
// autoprogrammed transpose.

#include <gtest/gtest.h>

#include <vector>

#include "modules/ap_cells.h"
#include "modules/click_protocol.h"
#include "modules/output_modules_fixture.h"

namespace zun {
namespace {

// Places noteo and noteo2 modules, changes their input words, runs passes with cycle() and
// compares the queued MIDI bytes, lamps and stored settings with expected values. Reading sent()
// or sent_with_ports() empties the queue, so a comparison covers just the passes since the
// previous read. The first run writes the channel and mute inputs itself, so tests set those two
// only after it. Mute words and the channel offset are shared by the modules of a test.
constexpr uint8_t kNoteo = 0x99;
constexpr uint8_t kNoteo2 = 0x93;

// Words of noteo: 1 channel, 2 mute, 3 + 2k note and 4 + 2k velocity of slot k (0-3),
// 11 velocity offset, 12 release offset, 13 transpose, 14 the copies, 15 the dirty flag.
constexpr uint16_t note_of(int k) { return uint16_t(3 + 2 * k); }
constexpr uint16_t velocity_of(int k) { return uint16_t(4 + 2 * k); }
constexpr uint16_t kVelocityOffset = 11;
constexpr uint16_t kRelease = 12;

using Bytes = std::vector<int>;

class NoteOutputs : public test::OutputModulesTest {
protected:
    // A noteo past its first two passes (first run, then the channel change), silent.
    ModuleRecord settled_noteo() {
        // The module must come back settled: until both passes are over, a slot with a velocity
        // stays silent. The last sent() drops whatever was queued on the way.
        const ModuleRecord n = place(kNoteo);
        cycles(2);
        sent();
        return n;
    }
    // Plays slot k with a note and velocity and returns what the pass sent.
    Bytes play(const ModuleRecord& n, int k, uint8_t note, uint8_t velocity) {
        set_input(n, note_of(k), note);
        set_input(n, velocity_of(k), velocity);
        cycle();
        return sent();
    }
    ConfigBlock cfg{program.ds};
};

TEST_F(NoteOutputs, FreshNoteoPlaysFromItsThirdPass) {
    cfg.set_channel_offset(3);
    const ModuleRecord n = place(kNoteo);
    // The velocity is there from the start, so the two empty passes come from the start-up rules.
    // Later 93h is 90h plus channel 0 plus offset 3, and note 30h is input 0 plus the copy 30h.
    set_input(n, velocity_of(0), 0x40);
    cycle();
    EXPECT_EQ(sent(), Bytes{}) << "first run";
    EXPECT_EQ(n.word(1), constant_cell(0));
    EXPECT_EQ(globals.mute_word(0), 0xFFFE) << "its own switch of group A plays";
    EXPECT_EQ(n.word(14), 0x0030) << "transpose copy 30h, all slots enabled";
    cycle();
    EXPECT_EQ(sent(), Bytes{}) << "muted by the channel change 0 -> 3";
    EXPECT_FALSE(lit(n, 0, 0));
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x93, 0x30, 0x40}));
    EXPECT_TRUE(lit(n, 0, 0)) << "header lamp";
    EXPECT_TRUE(lit(n, 5, 0)) << "slot 1 sounding";
    cycle();
    EXPECT_EQ(sent(), Bytes{}) << "only changes are sent";
}

TEST_F(NoteOutputs, FirstRunTakesTheInstanceForChannelAndMute) {
    place(kNoteo);
    place(kNoteo);
    // Instances count from 0, so this is number 2. One pass is the first run of all three modules,
    // and each clears its own mute bit: bits 0 to 2 gone from FFFFh leave FFF8h.
    const ModuleRecord n = place(kNoteo);
    cycle();
    EXPECT_EQ(n.input(1), 2);
    EXPECT_EQ(n.input(2), 2);
    EXPECT_EQ(hex_at(n, 2), "02");
    EXPECT_EQ(hex_at(n, 3), "02");
    EXPECT_EQ(globals.mute_word(0), 0xFFF8);
}

TEST_F(NoteOutputs, VelocityIsClampedOrWrapsWithTheOffset) {
    struct Case {
        uint8_t velocity, offset, sent;
    };
    // The offset is added in 8 bits before the clamp at 7Fh: 40h + C0h = 100h wraps to 00h, while
    // 7Fh + 01h = 80h is cut to 7Fh.
    for (const Case& c :
         {Case{0x90, 0x00, 0x7F}, Case{0x40, 0xC0, 0x00}, Case{0x7F, 0x01, 0x7F}, Case{0x20, 0x10, 0x30}}) {
        const ModuleRecord n = settled_noteo();
        const uint8_t ch = n.output();
        set_input(n, kVelocityOffset, c.offset);
        EXPECT_EQ(play(n, 0, 0x10, c.velocity), (Bytes{0x90 | ch, 0x40, c.sent}))
            << std::hex << int(c.velocity) << " + " << int(c.offset);
        // Matters most for the wrapped case: its Note On carries velocity 00h, which MIDI
        // receivers take as a Note Off, yet the slot must still send a Note Off of its own.
        EXPECT_EQ(play(n, 0, 0x10, 0), (Bytes{0x80 | ch, 0x40, 0x00})) << "the slot counted as sounding";
    }
}

TEST_F(NoteOutputs, ReleaseOffsetRules) {
    const ModuleRecord n = settled_noteo();
    // The release velocity is masked, not clamped: 85h keeps its low seven bits, 05h, where a
    // clamp would send 7Fh.
    set_input(n, kRelease, 0x85);
    play(n, 0, 0x0C, 0x50);
    EXPECT_EQ(play(n, 0, 0x0C, 0), (Bytes{0x80, 0x3C, 0x05}));
    set_input(n, kRelease, 0xFF);
    play(n, 0, 0x0C, 0x50);
    EXPECT_EQ(play(n, 0, 0x0C, 0), Bytes{}) << "FFh inhibits the Note Off";
    EXPECT_FALSE(lit(n, 5, 0)) << "but the slot is silent";
    EXPECT_EQ(play(n, 0, 0x0C, 0x51), (Bytes{0x90, 0x3C, 0x51}));
}

TEST_F(NoteOutputs, NoteChangeSendsNoteOffThenNoteOn) {
    const ModuleRecord n = settled_noteo();
    set_input(n, 13, 0x00);
    play(n, 0, 0x0C, 0x50);  // stored 3Ch
    EXPECT_EQ(play(n, 0, 0x0E, 0x51), (Bytes{0x80, 0x3C, 0x00, 0x90, 0x3E, 0x51}));
    EXPECT_EQ(play(n, 0, 0x0E, 0x22), Bytes{}) << "a new velocity alone sends nothing";
    set_input(n, 13, 0x80);  // 0Eh + 30h + 80h = BEh: the same note number, another stored value
    cycle();
    // Slots compare the whole stored byte, 3Eh against BEh, but send its low seven bits, so the
    // same note is struck again. Only now does the velocity 22h go out.
    EXPECT_EQ(sent(), (Bytes{0x80, 0x3E, 0x00, 0x90, 0x3E, 0x22}));
}

TEST_F(NoteOutputs, TwoSlotsChangingInOnePass) {
    const ModuleRecord n = settled_noteo();
    set_input(n, note_of(1), 0x02);
    set_input(n, velocity_of(1), 0x40);
    cycle();
    sent();
    // Slots are handled in ascending order, not Note Offs first: slot 0 starts 30h, then slot 1
    // ends 02h + 30h = 32h.
    set_input(n, velocity_of(0), 0x41);
    set_input(n, velocity_of(1), 0x00);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x90, 0x30, 0x41, 0x80, 0x32, 0x00}))
        << "the Note Off keeps its own status byte";
}

TEST_F(NoteOutputs, ChannelInputChoosesPortAndChannel) {
    struct Case {
        uint8_t input, offset;
        int port_b;
        int channel;
    };
    // The offset wraps within the low four bits and never carries into port bit 4: 1Fh with offset
    // 3 gives 15 + 3 = 18, so channel 2, still on port B.
    for (const Case& c :
         {Case{0x1F, 0, 1, 15}, Case{0x1F, 3, 1, 2}, Case{0x0F, 1, 0, 0}, Case{0x05, 0, 0, 5}}) {
        cfg.set_channel_offset(c.offset);
        const ModuleRecord n = place(kNoteo);
        cycle();
        set_input(n, 1, c.input);
        set_input(n, velocity_of(0), 0x40);
        cycles(2);  // a change of channel mutes one pass
        const std::vector<test::QueuedByte> q = sent_with_ports();
        ASSERT_EQ(q.size(), 3u) << std::hex << int(c.input);
        EXPECT_EQ(q[0].value, 0x90 | c.channel);
        EXPECT_EQ((q[0].port & 0x10) != 0, c.port_b != 0);
        delete_module(program.ds, n.address());
    }
}

// The Note Offs of a channel change leave on the old channel, the Note Ons on the new one a
// pass later; both on the port their notes were started on.
TEST_F(NoteOutputs, ChannelChangeLagsOnePassAndNoteOffsKeepTheirPort) {
    const ModuleRecord n = settled_noteo();
    set_input(n, 1, 0x02);
    set_input(n, velocity_of(0), 0x40);
    set_input(n, velocity_of(2), 0x41);
    cycles(2);
    sent();
    set_input(n, 1, 0x15);  // channel 5 on port B
    cycle();
    const std::vector<test::QueuedByte> offs = sent_with_ports();
    // Two slots send three bytes each, so indexes 0 and 3 are status bytes. The queued port value
    // is the whole channel input, here 02h.
    ASSERT_EQ(offs.size(), 6u);
    EXPECT_EQ(offs[0], (test::QueuedByte{0x02, 0x82}));
    EXPECT_EQ(offs[3], (test::QueuedByte{0x02, 0x82}));
    cycle();
    const std::vector<test::QueuedByte> ons = sent_with_ports();
    ASSERT_EQ(ons.size(), 6u);
    EXPECT_EQ(ons[0], (test::QueuedByte{0x15, 0x95}));
    EXPECT_EQ(ons[3], (test::QueuedByte{0x15, 0x95}));
    set_input(n, 1, 0x05);  // the same channel back on port A: the notes move too
    cycle();
    EXPECT_EQ(sent_with_ports(),
              (std::vector<test::QueuedByte>{
                  {0x15, 0x85}, {0x15, 0x30}, {0x15, 0x00}, {0x15, 0x85}, {0x15, 0x30}, {0x15, 0x00}}));
    cycle();
    EXPECT_EQ(sent_with_ports().front(), (test::QueuedByte{0x05, 0x95}));
}

// Only the bits that the MIDI layer names as port choosing move a sounding note: bit 4 for
// the MPU-401 layer, bits 4-5 for a four-port layer; the other upper bits send nothing.
TEST_F(NoteOutputs, OnlyPortChoosingBitsMoveTheNotes) {
    struct Case {
        uint8_t port_bits, from, to;
        bool moves;
    };
    // A note moves when the two inputs differ inside port_bits: 12h and 32h differ by 20h, which
    // lies in 30h, while 02h and C2h differ by C0h, outside it. The channel stays 2 throughout, so
    // it cannot cause the bytes.
    for (const Case& c :
         {Case{0x10, 0x02, 0x42, false}, Case{0x10, 0x02, 0x82, false}, Case{0x10, 0x02, 0x22, false},
          Case{0x10, 0x02, 0x12, true}, Case{0x30, 0x02, 0x22, true}, Case{0x30, 0x12, 0x32, true},
          Case{0x30, 0x02, 0xC2, false}}) {
        midi->port_bits = c.port_bits;
        const ModuleRecord n = settled_noteo();
        set_input(n, 1, c.from);
        set_input(n, velocity_of(0), 0x40);
        cycles(2);
        ASSERT_EQ(sent(), (Bytes{0x92, 0x30, 0x40})) << std::hex << int(c.from);
        set_input(n, 1, c.to);
        cycle();
        const std::vector<test::QueuedByte> q = sent_with_ports();
        if (c.moves) {
            ASSERT_EQ(q.size(), 3u) << std::hex << int(c.to);
            EXPECT_EQ(q[0], (test::QueuedByte{c.from, 0x82})) << "the Note Off keeps its old port";
        } else {
            EXPECT_TRUE(q.empty()) << std::hex << int(c.from) << " -> " << int(c.to);
        }
        delete_module(program.ds, n.address());
    }
}

TEST_F(NoteOutputs, MuteInputPicksSwitchAndGroup) {
    struct Case {
        uint8_t mute;
        uint16_t set_a, set_b;
        bool muted;
    };
    // The low four bits pick the switch and bit 4 the group: 13h is switch 3 of group B, mask
    // 0008h, and a set bit mutes. 23h still reads group A, so bit 5 does not take part.
    for (const Case& c : {Case{0x13, 0x0000, 0x0008, true}, Case{0x13, 0xFFFF, 0xFFF7, false},
                          Case{0x23, 0x0008, 0x0000, true}, Case{0x03, 0xFFF7, 0xFFFF, false},
                          Case{0x00, 0x0001, 0x0000, true}}) {
        const ModuleRecord n = settled_noteo();
        set_input(n, 2, c.mute);
        globals.set_mute_word(0, c.set_a);
        globals.set_mute_word(1, c.set_b);
        EXPECT_EQ(play(n, 0, 0x00, 0x40).empty(), c.muted) << std::hex << int(c.mute);
        EXPECT_EQ(lit(n, 0, 0), !c.muted);
        // Ends a note that played while its module still runs; the final sent() drops the Note
        // Off, so the next case starts with an empty queue.
        set_input(n, velocity_of(0), 0);
        cycle();
        delete_module(program.ds, n.address());
        sent();
    }
}

TEST_F(NoteOutputs, HoldResetAndStickyEditSilenceSoundingSlots) {
    const ModuleRecord n = settled_noteo();
    play(n, 0, 0x00, 0x40);
    const Bytes off{0x80, 0x30, 0x00};
    const Bytes on{0x90, 0x30, 0x40};
    globals.set_hold(kHoldHalt);
    cycle();
    EXPECT_EQ(sent(), off);
    globals.set_hold(0);
    cycle();
    // No input has changed: the velocity is still 40h, so the slot starts again by itself once the
    // hold is over.
    EXPECT_EQ(sent(), on);
    program.state.reset_countdown = 2;
    cycle();  // the cycle counts it down to 1 before the list runs
    EXPECT_EQ(sent(), off);
    cycle();
    EXPECT_EQ(sent(), on);
    program.state.sticky_edit_active = 1;
    cycle();
    EXPECT_EQ(sent(), off);
}

TEST_F(NoteOutputs, DisableArrowsStepTheCopyAndSilenceTheSlotNextPass) {
    const ModuleRecord n = settled_noteo();
    program.ap_settings.set_u8(0x7000, 0xA0);  // bits 4-7 belong to nobody here, and stay
    set_input(n, velocity_of(0), 0x40);
    set_input(n, velocity_of(1), 0x40);
    cycle();
    sent();
    // The high byte of the copy has one disable bit per slot, bit 0 for slot 1. The pass writes
    // only the low four bits back, so A0h becomes A1h.
    ASSERT_TRUE(click(n, 16, kMagentaArrows, true).finished);  // down arrow: +1, slot 1 off
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x80, 0x30, 0x00}));
    EXPECT_EQ(program.ap_settings.u8(0x7000), 0xA1);
    EXPECT_FALSE(lit(n, 4, 0));
    EXPECT_TRUE(lit(n, 6, 0));
    click(n, 16, kMagentaArrows);  // up arrow: -1
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x90, 0x30, 0x40}));
    click(n, 16, kMagentaArrows);  // 00h -> FFh: every slot disabled
    cycle();
    EXPECT_EQ(n.word(14) >> 8, 0xFF);
    EXPECT_EQ(program.ap_settings.u8(0x7000), 0xAF);
    EXPECT_EQ(sent(), (Bytes{0x80, 0x30, 0x00, 0x80, 0x30, 0x00}));
}

TEST_F(NoteOutputs, TransposeDragPlaysAtOnceAndIsStoredAtTheNextPass) {
    const ModuleRecord n = settled_noteo();
    play(n, 0, 0x00, 0x40);
    const ClickResult r = click(n, 15, kMagentaValue);
    ASSERT_TRUE(r.drag_started);
    n.set_word(14, 0x0024);  // what the drag leaves in the copy
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x80, 0x30, 0x00, 0x90, 0x24, 0x40})) << "slots read the copy";
    EXPECT_EQ(program.ap_settings.u8(0x6000), 0x30);
    // Calls the handler that follows the drag by hand. Until it has run and another pass follows,
    // the dragged value is heard but the page keeps 30h.
    program.part<ClickHandlers>().continuation_of(r.continuation)(program, n);
    cycle();
    EXPECT_EQ(program.ap_settings.u8(0x6000), 0x24);
}

TEST_F(NoteOutputs, ReloadTakesTheCopiesOfTheNewPage) {
    globals.set_u8(globals::mute_flags, 0x03);  // keep the mute sets off the autoprogrammer
    const ModuleRecord n = settled_noteo();
    program.ap_settings.set_u8(0x6004, 0x3C);
    program.ap_settings.set_u8(0x7004, 0x0E);  // only slot 1 enabled
    // The next pass reads both copies at index 4 of the page tables. 0Eh sets disable bits 1 to 3,
    // so slot 2 stays silent in spite of its velocity.
    step_index(4);
    set_input(n, velocity_of(0), 0x40);
    set_input(n, velocity_of(1), 0x40);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x90, 0x3C, 0x40}));
    EXPECT_EQ(hex_at(n, 15), "3C");
    EXPECT_TRUE(lit(n, 4, 0));
    EXPECT_FALSE(lit(n, 6, 0));
}

// The eight slots form two halves: 0 to 3 play on the base channel with the first transpose, 4 to
// 7 on the following channel with the second.
class Noteo2 : public test::OutputModulesTest {
protected:
    ModuleRecord settled(uint8_t channel_input) {
        const ModuleRecord n = place(kNoteo2);
        cycle();
        // Set between the passes: the first run cannot overwrite it, and the second pass takes up
        // the muting of the channel change, so play() can send at once.
        set_input(n, 1, channel_input);
        cycle();
        sent();
        return n;
    }
    // Slot k (0-7) on with a note, through one pass.
    Bytes play(const ModuleRecord& n, int k, uint8_t note, uint8_t velocity) {
        set_input(n, uint16_t(3 + 2 * k), note);
        set_input(n, uint16_t(4 + 2 * k), velocity);
        cycle();
        return sent();
    }
};

TEST_F(Noteo2, TwoChannelsTwoTransposes) {
    // The low bit of the input is dropped, so 05h gives channels 4 and 5. The notes are 00h + 01h
    // + 30h = 31h and 00h + 02h + 30h = 32h.
    const ModuleRecord n = settled(0x05);
    set_input(n, 19, 0x01);
    set_input(n, 20, 0x02);
    EXPECT_EQ(play(n, 0, 0x00, 0x40), (Bytes{0x94, 0x31, 0x40}));
    EXPECT_EQ(play(n, 4, 0x00, 0x7F), (Bytes{0x95, 0x32, 0x7F}));
    EXPECT_EQ(play(n, 4, 0x00, 0x00), (Bytes{0x85, 0x32, 0x00}));
}

TEST_F(Noteo2, BaseChannel15PutsTheUpperHalfOnChannel0) {
    ConfigBlock(program.ds).set_channel_offset(1);
    // The offset is added after the low bit is dropped, so the base may be odd: 0Eh + 1 = 15, and
    // 15 + 1 wraps to 0.
    const ModuleRecord n = settled(0x0E);
    EXPECT_EQ(play(n, 0, 0x00, 0x40), (Bytes{0x9F, 0x30, 0x40}));
    EXPECT_EQ(play(n, 7, 0x00, 0x40), (Bytes{0x90, 0x30, 0x40}));
}

TEST_F(Noteo2, FirstRunAndMuteUseTwoSwitches) {
    place(kNoteo2);
    place(kNoteo2);
    const ModuleRecord n = place(kNoteo2);
    globals.set_mute_word(0, 0xFFFF);
    cycle();
    EXPECT_EQ(n.input(1), 4);
    EXPECT_EQ(n.input(2), 4);
    EXPECT_EQ(globals.mute_word(0), 0xFFC0) << "switches 0-5: three modules, two each";
    sent();
    cycle();                // channel change 0 -> 4
    // 05h names the pair 4 and 5, not 5 and 6. Bit 0010h covers the lower half and 0020h the
    // upper, so it takes 0030h to silence both.
    set_input(n, 2, 0x05);  // switches 4 and 5
    globals.set_mute_word(0, 0x0010);
    EXPECT_EQ(play(n, 0, 0x00, 0x40), Bytes{}) << "switch 4 mutes slots 1-4";
    EXPECT_TRUE(lit(n, 0, 0)) << "the lamp stays on while one half plays";
    EXPECT_EQ(play(n, 4, 0x00, 0x40), (Bytes{0x95, 0x30, 0x40}));
    globals.set_mute_word(0, 0x0030);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0x85, 0x30, 0x00}));
    EXPECT_FALSE(lit(n, 0, 0));
}

TEST_F(Noteo2, NibbleArrowsWrapWithinTheirNibble) {
    const ModuleRecord n = settled(0x00);
    struct Step {
        int row;
        bool down;
        uint8_t after;
    };
    // Each step starts from the result before it, so their order matters. Row 23 is the low
    // nibble, row 24 the high one, and down adds 1: 00h, 0Fh, 1Fh, 0Fh, FFh, F0h.
    for (const Step& s : {Step{23, false, 0x0F}, Step{24, true, 0x1F}, Step{24, false, 0x0F},
                          Step{24, false, 0xFF}, Step{23, true, 0xF0}}) {
        ASSERT_TRUE(click(n, s.row, kMagentaArrows, s.down).finished);
        EXPECT_EQ(n.word(21) >> 8, s.after) << "row " << s.row;
    }
    cycle();
    EXPECT_EQ(program.ap_settings.u8(0xB000), 0xF0) << "the whole byte is written back";
    EXPECT_TRUE(lit(n, 4, 0));
    EXPECT_FALSE(lit(n, 12, 0));
}

}  // namespace
}  // namespace zun
