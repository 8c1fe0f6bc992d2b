// The memory sequencers and rhythm outputs through the calculation list: masked writes that
// show the byte as it was, wrapping page and index sums, the rhythm bits of the module's page,
// the Rhythm Clock steered by oseq and pseq, and the echoes of euseq and delay.

#include <vector>

#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Tests modules that read and write the pattern memories or act on the Rhythm Clock of their work
// page. Some tests fill memory or rhythm fields, run one pass, and compare the output with what is
// left in those places. Others change a field between passes, as the clock or the rhythm panel
// would, to see whether a module overwrites it or leaves it. The echo modules keep past inputs, so
// their tests feed a numbered series and read the delay from the order that comes out.
constexpr uint8_t kSseq = 0x73, kTseq = 0x74, kPuseq = 0x50, kQseq = 0x71, kRseq = 0x72;
constexpr uint8_t kRythm0 = 0x51, kRythm1 = 0x52, kOseq = 0x6F, kPseq = 0x70, kEuseq = 0x90, kDelay = 0xD0;

constexpr int kPage = 1;  // the fixture places every module on work page 1

class MemorySequencers : public test::ModuleProgramTest {
protected:
    MemorySequencers()
        : ModuleProgramTest({.families = {memory_sequencer_handlers()},
                             .layout = {.row = 0, .column = 1, .column_step = 4}}) {}

    // Rhythm fields exist per work page; fixing the page here keeps the tests on the fields that
    // their own modules use.
    uint8_t rhythm(uint16_t field) { return globals.rhythm(field, kPage); }
    void set_rhythm(uint16_t field, uint8_t v) { globals.set_rhythm(field, kPage, v); }
};

TEST_F(MemorySequencers, ReadWriteSequencersWriteUnderTheMaskAndShowTheOldByte) {
    struct Case {
        uint8_t code;
        // A pointer to member, so one loop body can check the memory that belongs to each type.
        pc::Segment Program::*memory;
    };
    for (const Case& c : {Case{kSseq, &Program::memory_a}, Case{kTseq, &Program::memory_b},
                          Case{kPuseq, &Program::memory_r}}) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << int(c.code));
        // A new program per case keeps memory and placed modules from carrying over to the next
        // type.
        test::ModuleProgram m({.families = {memory_sequencer_handlers()}});
        const pc::Segment mem = m.program.*c.memory;
        // Of the three types puseq alone needs this, but setting it throughout lets them share the
        // same steps.
        m.globals.set_u8(globals::rhythm_write_enable, 1);
        mem.set_u8(0x1234, 0x50);
        const ModuleRecord rec = m.place(c.code);
        m.set_input(rec, 1, 0x34);
        m.set_input(rec, 2, 0x12);
        m.set_input(rec, 4, 0xFF);
        // The mask picks the bits taken from the data word, the others stay: 50h with data FFh and
        // mask 0Fh becomes 5Fh.
        m.set_input(rec, 5, 0x0F);
        m.cycle();
        EXPECT_EQ(rec.output(), 0x50);
        EXPECT_EQ(mem.u8(0x1234), 0x50) << "no write without write enable";
        m.set_input(rec, 3, 1);
        m.cycle();
        EXPECT_EQ(rec.output(), 0x50) << "read before the write";
        EXPECT_EQ(mem.u8(0x1234), 0x5F);
        // The write has already happened, so the next pass reads 5Fh and writes the same value
        // again.
        m.cycle();
        EXPECT_EQ(rec.output(), 0x5F);
    }
}

TEST_F(MemorySequencers, OnlyPuseqWaitsForTheRhythmWriteEnable) {
    globals.set_u8(globals::rhythm_write_enable, 0);
    const ModuleRecord a = place(kSseq);
    const ModuleRecord b = place(kTseq);
    const ModuleRecord r = place(kPuseq);
    for (const ModuleRecord& rec : {a, b, r}) {
        set_input(rec, 3, 1);
        set_input(rec, 4, 0x77);
        set_input(rec, 5, 0xFF);
    }
    cycle();
    // Words 1 and 2 were left alone, so the three modules address byte 0 of their memories.
    EXPECT_EQ(program.memory_a.u8(0), 0x77);
    EXPECT_EQ(program.memory_b.u8(0), 0x77);
    EXPECT_EQ(program.memory_r.u8(0), 0x00);
}

TEST_F(MemorySequencers, ReadOnlySequencersWrapTheirSums) {
    program.memory_a.set_u8(0x1034, 0xAA);
    // The index sum F0h + 20h drops its carry, so the read is at 3010h; a carry into the page
    // would read 3110h.
    program.memory_a.set_u8(0x3010, 0xBB);
    const ModuleRecord q = place(kQseq);
    set_input(q, 1, 0x34);
    set_input(q, 2, 0xF0);
    set_input(q, 3, 0x20);  // second page: F0h + 20h is page 10h
    const ModuleRecord r = place(kRseq);
    set_input(r, 1, 0xF0);
    set_input(r, 2, 0x30);
    set_input(r, 3, 0x20);  // index F0h + 20h stays in page 30h
    cycle();
    EXPECT_EQ(q.output(), 0xAA);
    EXPECT_EQ(r.output(), 0xBB);
}

TEST_F(MemorySequencers, RhythmOutputsPlayTheirBitOfThePagesClockAddress) {
    const ModuleRecord r0 = place(kRythm0);
    const ModuleRecord r1 = place(kRythm1);
    const ModuleRecord r1b = place(kRythm1);
    // This first pass fills in the default words, so the test's own bit addresses are set after
    // it. The instance number counts within a type: r1b is the second kRythm1 module and gets 1.
    cycle();
    EXPECT_EQ(r0.word(1), constant_cell(0x3F));
    EXPECT_EQ(r1b.word(2), constant_cell(1)) << "bit address defaults to the instance number";
    EXPECT_EQ(hex_at(r1b, 4), "01");

    set_rhythm(globals::rc_page_address, 0x12);
    set_rhythm(globals::rc_index, 0x34);
    program.memory_r.set_u8(0x1234, 0x04);
    // Only the low three bits choose the bit, 0Ah & 7 = 2, and 04h has just bit 2 set. r0 asks for
    // bit 3 and r1b still has its default of 1, so both stay at 0.
    set_input(r1, 2, 0x0A);  // bit 2
    set_input(r0, 2, 3);
    cycle();
    EXPECT_EQ(r1.output(), 0x3F);
    EXPECT_TRUE(lit(r1, 0, 0)) << "lamp on while the output is non-zero";
    EXPECT_EQ(r0.output(), 0);
    EXPECT_EQ(r1b.output(), 0);

    globals.set_hold(kHoldCommand);
    cycle();
    EXPECT_EQ(r1.output(), 0) << "every hold bit silences the rhythm outputs";
    EXPECT_FALSE(lit(r1, 0, 0));
}

TEST_F(MemorySequencers, OseqHoldPinsTheIndexAndAsksForAClockReset) {
    const ModuleRecord rec = place(kOseq);
    // The clock counts as running here, enabled and with a tempo, so the new value in word 1 must
    // not move the index.
    set_rhythm(globals::rc_flags, kRhythmEnabled);
    set_rhythm(globals::rc_tempo, 3);
    set_rhythm(globals::rc_index, 0x20);
    set_input(rec, 1, 0x07);
    cycle();
    EXPECT_EQ(rhythm(globals::rc_index), 0x20) << "a running clock keeps the index";
    EXPECT_EQ(rec.output(), 0x20);

    set_input(rec, 2, 1);
    for (int pass = 0; pass < 2; ++pass) {
        // Flags and index are put back before each pass, so the second one shows that the hold
        // acts again and not just when it is first set.
        set_rhythm(globals::rc_flags, kRhythmEnabled);
        set_rhythm(globals::rc_index, 0x21);  // the clock stepped meanwhile
        cycle();
        EXPECT_EQ(rhythm(globals::rc_index), 0x07);
        EXPECT_EQ(rhythm(globals::rc_flags), kRhythmEnabled | kRhythmResetRequest);
        EXPECT_EQ(rec.output(), 0x07);
    }

    set_rhythm(globals::rc_flags, 0);
    cycle();
    EXPECT_EQ(rhythm(globals::rc_index), 0) << "with the clock off the hold sets index 0";
}

TEST_F(MemorySequencers, OseqWritesAStoppedClocksIndexOnlyWhenItsInputChanges) {
    const ModuleRecord rec = place(kOseq);
    set_input(rec, 1, 0x05);
    // The rhythm flags are left unset, so the clock is stopped and the change of word 1 to 05h
    // goes into the index.
    cycle();
    EXPECT_EQ(rhythm(globals::rc_index), 0x05);
    set_rhythm(globals::rc_index, 0x09);  // moved on the rhythm panel
    cycle();
    EXPECT_EQ(rhythm(globals::rc_index), 0x09);
    // The output follows the index actually in force, 09h, and not the module's input.
    EXPECT_EQ(rec.output(), 0x09);
    set_input(rec, 1, 0x06);
    cycle();
    EXPECT_EQ(rhythm(globals::rc_index), 0x06);
}

TEST_F(MemorySequencers, PseqSetsThePageAddressAndRequestsItsStore) {
    const ModuleRecord rec = place(kPseq);
    set_input(rec, 1, 0x33);
    cycle();
    EXPECT_EQ(rhythm(globals::rc_page_address), 0x33);
    // Bit 0 is the request to store the page address. It is cleared next, so that a pass with an
    // unchanged input can be seen not to raise it again.
    EXPECT_EQ(program.state.rhythm_changed & 1, 1);
    program.state.rhythm_changed = 0;
    set_rhythm(globals::rc_page_address, 0x40);
    cycle();
    EXPECT_EQ(rhythm(globals::rc_page_address), 0x40) << "an unchanged input leaves the panel's page";
    EXPECT_EQ(rec.output(), 0x40);
    EXPECT_EQ(program.state.rhythm_changed, 0);
}

TEST_F(MemorySequencers, EuseqEchoesAfterTheDelayInClockEdges) {
    const ModuleRecord now = place(kEuseq);
    const ModuleRecord later = place(kEuseq);
    // Word 4 is added to the echoed value, which makes 1 come out as 11h; word 3 is the delay,
    // left at 0 for this module.
    set_input(now, 4, 0x10);
    set_input(later, 3, 2);
    std::vector<int> seen_now, seen_later;
    for (uint8_t v = 1; v <= 5; ++v) {
        set_input(now, 2, v);
        set_input(later, 2, v);
        set_input(now, 1, 1);
        set_input(later, 1, 1);
        cycle();
        // Were a value taken without an edge, 77h would turn up in one of the two series.
        set_input(now, 2, 0x77);  // no edge: nothing is taken
        set_input(later, 2, 0x77);
        set_input(now, 1, 0);
        set_input(later, 1, 0);
        cycle();
        seen_now.push_back(now.output());
        seen_later.push_back(later.output());
    }
    EXPECT_EQ(seen_now, (std::vector<int>{0x11, 0x12, 0x13, 0x14, 0x15}));
    // With delay 2 the first two edges give 0 from the empty ring, and the third gives the value
    // of the first.
    EXPECT_EQ(seen_later, (std::vector<int>{0, 0, 1, 2, 3})) << "the two instances have their own rings";
}

TEST_F(MemorySequencers, DelaySkipsOrRepeatsWhenItsDelayChanges) {
    const ModuleRecord rec = place(kDelay);
    std::vector<int> seen;
    for (int t = 0; t < 16; ++t) {
        set_input(rec, 1, uint8_t(t + 1));
        // The input is t + 1, so the output is t + 1 - delay once the ring is filled. At t = 8 the
        // delay drops to 2 and the output jumps from 4 to 7, skipping 5 and 6; back at 4 from t =
        // 12, it plays 9 and 10 a second time.
        set_input(rec, 2, t >= 8 && t < 12 ? 2 : 4);
        cycle();
        seen.push_back(rec.output());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4, 7, 8, 9, 10, 9, 10, 11, 12}));
}

TEST_F(MemorySequencers, DelayZeroPassesTheInputThrough) {
    // Word 2 stays untouched and acts as delay 0, so the value must come out in the pass that
    // takes it in.
    const ModuleRecord rec = place(kDelay);
    for (uint8_t v : std::initializer_list<uint8_t>{0x12, 0x34, 0x56}) {
        set_input(rec, 1, v);
        cycle();
        EXPECT_EQ(rec.output(), v);
    }
}

}  // namespace
}  // namespace zun
