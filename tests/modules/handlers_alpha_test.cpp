// alpha, the global control module: its first pass, and what each input sets in the work
// space's globals, the ConfigBlock, the run-time state and the shared generator.

#include <string>
#include <vector>

#include "engine/cycle_scheduler.h"
#include "engine/fast_timer.h"
#include "modules/timing_fixture.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program_exit.h"

namespace zun::test {
namespace {

// The type code that place() takes to put an alpha record into the program.
constexpr uint8_t kAlpha = 0xE0;
// Word numbers of alpha's inputs inside its record. set_input() and ModuleRecord::word() count
// with the same numbers, so one constant serves for setting an input and for reading back what the
// first pass wrote.
constexpr uint16_t kSystemHold = 1, kApIndex = 2, kDisplayScreen = 3, kChannelOffset = 4, kBeats = 5,
                   kNoteValue = 6, kTempo = 7, kRandomReset = 8, kSync = 9, kSystemHalt = 10;

// alpha placed and through its first pass, so its inputs can be set.
class AlphaTest : public TimingTest {
protected:
    // Placing runs no pass, so a test that derives directly from this class calls cycle() before
    // it sets an input: that first pass writes the default words. The base is constructed before
    // alpha, so place() has a program to work on.
    AlphaTest() : alpha(place(kAlpha)) {}
    void set(uint16_t k, uint8_t v) { set_input(alpha, k, v); }

    ModuleRecord alpha;
};

// The first pass shows existing settings instead of changing them. With active sensing on, bit 2
// of the sync word is set, so the second case expects 04h and the digit '4'; a channel offset of
// 0Bh appears as the digits 0 and B.
TEST(AlphaFirstPass, SetsItsDefaultsAndTheConfiguredChoices) {
    struct Case {
        uint8_t active_sensing, channel_offset;
        uint8_t sync;
        char sync_digit;
        char offset_digits[2];
    } cases[] = {{0, 0, 0x00, '0', {'0', '0'}}, {1, 0x0B, 0x04, '4', {'0', 'B'}}};
    // A fresh program for each case, with the ConfigBlock filled before the cycle, because the
    // first pass is the one that copies the configured choices into the input words.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sync);
        TimingProgram run;
        const ConfigBlock cfg(run.program.ds);
        cfg.set_active_sensing(c.active_sensing);
        cfg.set_channel_offset(c.channel_offset);
        const ModuleRecord a = run.place(kAlpha);
        run.cycle();
        EXPECT_EQ(a.word(kBeats), constant_cell(4));
        EXPECT_EQ(a.word(kNoteValue), constant_cell(8));
        EXPECT_EQ(a.word(kTempo), constant_cell(0x78));
        EXPECT_EQ(a.word(kSync), constant_cell(c.sync));
        EXPECT_EQ(a.word(kChannelOffset), constant_cell(c.channel_offset));
        EXPECT_EQ(run.box_char(a, 11, 2), c.sync_digit);
        EXPECT_EQ(run.box_char(a, 6, 1), c.offset_digits[0]);
        EXPECT_EQ(run.box_char(a, 6, 2), c.offset_digits[1]);
        // ... and leaves what they stand for as it was.
        EXPECT_EQ(cfg.active_sensing(), c.active_sensing);
        EXPECT_EQ(cfg.channel_offset(), c.channel_offset);
        // 4 beats of a note value 8, and a note value counts three ticks per unit: 4 * 8 * 3 = 96.
        EXPECT_EQ(run.globals.ticks_per_measure(), 96);
        EXPECT_EQ(run.globals.cycle_period(), 12);
        // The remembered index starts as B8h, so the first pass takes index 0.
        EXPECT_EQ(run.globals.ap_index(), 0);
        EXPECT_EQ(run.globals.ap_reload(), 2);
        EXPECT_EQ(run.program.state.requested_page, 0);
        EXPECT_EQ(a.output(), 0);
    }
}

// The expected periods fit 1456 divided by the tempo with the fraction dropped: 1456 / 7 = 208,
// and both 78h and 79h give 12. Tempos below 6 count as 6, which keeps the period at 242 and
// avoids a division by zero. FFh has the period of its quotient, 5, and also sets free_run; the
// 3Ch case after it proves that the flag is cleared again.
TEST_F(AlphaTest, TempoSetsTheCyclePeriodAndFreeRun) {
    struct Case {
        uint8_t tempo, period, free_run;
    } cases[] = {
        {0x00, 242, 0}, {0x05, 242, 0}, {0x06, 242, 0}, {0x07, 208, 0}, {0x78, 12, 0},
        {0x79, 12, 0},  {0xB4, 8, 0},   {0xFE, 5, 0},   {0xFF, 5, 1},   {0x3C, 24, 0},
    };
    cycle();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tempo));
        set(kTempo, c.tempo);
        cycle();
        EXPECT_EQ(globals.cycle_period(), c.period);
        EXPECT_EQ(globals.free_run(), c.free_run);
        // The global keeps the tempo as entered, even where the period was worked out from the
        // lower limit of 6.
        EXPECT_EQ(globals.u8(globals::tempo), c.tempo);
    }
}

// alpha compares the tempo input with the one it remembers and works out a period on a change
// alone. The odd period 33h would be replaced by 12 if the unchanged tempo 78h were applied on
// each pass.
TEST_F(AlphaTest, AnUnchangedTempoLeavesTheCyclePeriod) {
    cycle();
    globals.set_cycle_period(0x33);  // as a loaded file may hold it
    cycle();
    EXPECT_EQ(globals.cycle_period(), 0x33);
}

TEST_F(AlphaTest, TempoFFhRunsCyclesBackToBack) {
    cycle();
    set(kTempo, 0xFF);
    int ran = 0;
    // The comparison binds tighter than +=, so each pass adds 1 when the scheduler ran a cycle and
    // 0 when it did not.
    for (int pass = 0; pass < 10; ++pass) ran += cycle_scheduler(program) == SchedulerOutcome::cycle_ran;
    EXPECT_EQ(ran, 10) << "no pass waits for the timer";
}

// The stored note value is three times the input and stops at 255: 55h * 3 = 255 exactly, and 56h
// would give 258. An input of 0 counts as 1 and gives 3. Ticks per measure is the product of the
// two stored bytes and needs 16 bits, as 4 * 255 = 1020 shows. The zero-beats case expects 3, the
// beats the case before it left, so keep these two in order.
TEST_F(AlphaTest, BeatsAndNoteValueGiveTheMeasure) {
    struct Case {
        uint8_t beats_in, note_in;
        uint8_t beats, note_value;
        uint16_t ticks_per_measure;
    } cases[] = {
        {4, 8, 4, 24, 96},       {4, 0x18, 4, 72, 288},   {4, 0, 4, 3, 12},
        {4, 0x55, 4, 255, 1020}, {4, 0x56, 4, 255, 1020}, {4, 0xFF, 4, 255, 1020},
        {3, 8, 3, 24, 72},       {0, 8, 3, 24, 72},       {0xFF, 1, 0xFF, 3, 765},
    };
    cycle();
    for (const Case& c : cases) {
        // One number that holds both inputs, beats in the high byte and note value in the low
        // byte, so a failure names its case.
        SCOPED_TRACE(c.beats_in * 256 + c.note_in);
        set(kBeats, c.beats_in);
        set(kNoteValue, c.note_in);
        cycle();
        EXPECT_EQ(globals.u8(globals::beats), c.beats);
        EXPECT_EQ(globals.u8(globals::note_value), c.note_value);
        EXPECT_EQ(globals.ticks_per_measure(), c.ticks_per_measure);
    }
}

// Bit 0 gives clock_out, bit 1 external_sync and bit 2 active sensing, but bit 1 overrules bit 2:
// input 6 turns external sync on and leaves active sensing off. Bits 3 to 7 have no effect, as F8h
// shows.
TEST_F(AlphaTest, SyncSetsClockOutExternalSyncAndActiveSensing) {
    struct Case {
        uint8_t sync, clock_out, external_sync, active_sensing;
    } cases[] = {
        {0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 1, 0},    {3, 1, 1, 0},    {4, 0, 0, 1},
        {5, 1, 0, 1}, {6, 0, 1, 0}, {0xFF, 1, 1, 0}, {0xF8, 0, 0, 0},
    };
    cycle();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sync));
        set(kSync, c.sync);
        cycle();
        EXPECT_EQ(program.state.clock_out, c.clock_out);
        EXPECT_EQ(program.state.external_sync, c.external_sync);
        EXPECT_EQ(ConfigBlock(program.ds).active_sensing(), c.active_sensing);
    }
    set(kSync, 1);
    cycle();
    // The input goes back to 0 while a value drag is marked active. clock_out has to stay at 1, so
    // values passed through in the middle of a drag do not switch the MIDI settings.
    program.state.value_drag_active = 1;
    set(kSync, 0);
    cycle();
    EXPECT_EQ(program.state.clock_out, 1) << "left alone during a value drag";
}

TEST_F(AlphaTest, SendsMidiClockWhenSyncAsksForIt) {
    cycle();
    set(kSync, 1);
    cycle();
    // Bytes queued while the setting was being taken are dropped, so the check sees just what one
    // settled cycle sends. Its first byte must be F8h, the MIDI timing clock.
    midi->queued.clear();
    cycle();
    ASSERT_FALSE(midi->queued.empty());
    EXPECT_EQ(midi->queued.front(), (QueuedByte{0, 0xF8}));
}

// The hold byte is the input rotated right by one bit, and the seed repeats that byte in both
// halves: 1 becomes 80h and 8080h, 2 becomes 01h and 0101h, 3 becomes 81h and 8181h.
TEST_F(AlphaTest, RandomResetReseedsAndHoldsTheGenerators) {
    struct Case {
        uint8_t reset;
        uint16_t state;
        uint8_t hold;
    } cases[] = {{1, 0x8080, 0x80}, {2, 0x0101, 0x01}, {3, 0x8181, 0x81}, {0xFF, 0xFFFF, 0xFF}};
    cycle();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reset));
        set(kRandomReset, c.reset);
        // Two passes with the same input, because the reseeding follows the level of the input and
        // not its change, unlike the tempo or the index.
        for (int pass = 0; pass < 2; ++pass) {
            program.random.state = 0x1234;  // drawn meanwhile: reseeded on every pass
            cycle();
            EXPECT_EQ(program.random.state, c.state);
            EXPECT_EQ(program.random.hold, c.hold);
        }
    }
    set(kRandomReset, 0);
    cycle();
    // Input 0 clears the hold but writes no seed. The state therefore still has FFFFh from the
    // last case, not a value derived from 0.
    EXPECT_EQ(program.random.hold, 0);
    EXPECT_EQ(program.random.state, 0xFFFF) << "released generators continue from the last seed";
}

// The hold byte is shared by several holders, so alpha may change bit 0 alone; kHoldHalt is set
// beforehand to catch a write of the whole byte. The counters start from 7 and 42 so that their
// reset to 0 can be seen.
TEST_F(AlphaTest, SystemHoldFollowsItsInputAndRestartsTheMeasure) {
    cycle();
    globals.set_hold(kHoldHalt);
    program.state.measure_counter = 7;
    program.timer.seconds_count = 42;
    set(kSystemHold, 1);
    cycle();
    EXPECT_EQ(globals.hold(), kHoldHalt | kHoldSystem);
    EXPECT_EQ(program.state.measure_counter, 0);
    EXPECT_EQ(program.timer.seconds_count, 0);
    EXPECT_EQ(program.timer.second_flag, 2);
    // The countdown is left at 1, so the first cycle without a hold begins a new measure. That is
    // what the last two checks of this test rely on.
    EXPECT_EQ(program.state.measure_countdown, 1);

    set(kSystemHold, 0);
    cycle();
    EXPECT_EQ(globals.hold(), kHoldHalt) << "only bit 0 follows the input";
    // Releasing alpha's own bit is not enough to restart the measure here, as kHoldHalt is still
    // set. The byte has to be 0 before the next cycle counts measure 1.
    globals.set_hold(0);
    cycle();
    EXPECT_EQ(program.state.measure_start, 1);
    EXPECT_EQ(program.state.measure_counter, 1) << "released: measure 1";
}

// An index change sets ap_reload to 2 and the next cycle brings it to 1. The output follows the
// global index and not the input word, so it shows 05h after the global was moved while the input
// still reads 2Ah.
TEST_F(AlphaTest, AnIndexChangeReloadsTheAutoprogrammer) {
    cycle();
    cycle();
    EXPECT_EQ(globals.ap_reload(), 1) << "counted down by the cycle";
    set(kApIndex, 0x2A);
    cycle();
    EXPECT_EQ(globals.ap_index(), 0x2A);
    EXPECT_EQ(globals.ap_reload(), 2);
    EXPECT_EQ(alpha.output(), 0x2A);
    globals.set_u8(globals::ap_index, 0x05);  // the autoprogrammer bar moved it
    cycle();
    EXPECT_EQ(globals.ap_index(), 0x05) << "an unchanged input takes nothing";
    EXPECT_EQ(globals.ap_reload(), 1);
    EXPECT_EQ(alpha.output(), 0x05);
}

// The offset is taken unmasked, upper digit included. As with the index, the ConfigBlock is
// written on a change of the input, so a value that another writer stores there later survives
// alpha's passes.
TEST_F(AlphaTest, AChannelOffsetChangeRewritesTheConfigBlock) {
    const ConfigBlock cfg(program.ds);
    cycle();
    set(kChannelOffset, 0x13);
    cycle();
    EXPECT_EQ(cfg.channel_offset(), 0x13) << "the whole byte";
    cfg.set_channel_offset(2);
    cycle();
    EXPECT_EQ(cfg.channel_offset(), 2) << "an unchanged input takes nothing";
}

// The requested page is the input ANDed with the last page number: 9 & 7 = 1 and 6 & 3 = 2. A
// requested_page of 0 means that no request is pending.
TEST(AlphaPageRequest, AsksForTheMaskedPageOnAChange) {
    struct Case {
        const char* what;
        uint16_t last_page;
        uint8_t input, hold, drag;
        uint8_t requested;
    } cases[] = {
        {"page 3", 7, 3, 0, 0, 3},
        {"9 masked with 7", 7, 9, 0, 0, 1},
        {"6 masked with 3", 3, 6, 0, 0, 2},
        {"0 asks for nothing", 7, 0, 0, 0, 0},
        {"nothing while held", 7, 5, kHoldCommand, 0, 0},
        {"nothing during a value drag", 7, 5, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimingProgram run;
        // Set before the module is placed, so the mask is in force from the first pass on.
        ConfigBlock(run.program.ds).set_last_page(c.last_page);
        const ModuleRecord a = run.place(kAlpha);
        run.cycle();
        TimingProgram::set_input(a, kDisplayScreen, c.input);
        run.globals.set_hold(c.hold);
        run.program.state.value_drag_active = c.drag;
        run.cycle();
        EXPECT_EQ(run.program.state.requested_page, c.requested);
    }
}

TEST_F(AlphaTest, APageIsAskedForOncePerChange) {
    cycle();
    set(kDisplayScreen, 4);
    // A change that arrives during a hold is postponed, not lost: alpha must not remember the new
    // input as handled until it has made the request.
    globals.set_hold(kHoldHalt);
    cycle();
    EXPECT_EQ(program.state.requested_page, 0);
    globals.set_hold(0);
    cycle();
    EXPECT_EQ(program.state.requested_page, 4) << "asked for once the hold ends";
    program.state.requested_page = 0;  // the main loop took it
    cycle();
    EXPECT_EQ(program.state.requested_page, 0);
}

class AlphaHalt : public AlphaTest {
protected:
    // The base constructor has placed alpha, so this cycle is its first pass, and the tests below
    // start with the halt input at 0 and ready for an edge.
    AlphaHalt() { cycle(); }
    // The HLT button on the current page, lit as its click lights it.
    bool hlt_lit() { return page_view(program, 1).attr(kHltCell) & 0x08; }
    static constexpr uint16_t kHltCell = cell_offset(14, 0);
    // Counts the MIDI stop bytes, FCh, in the queue. The queue is never cleared in these tests, so
    // the result is the total since the start of the test.
    int stops() const {
        int n = 0;
        for (const QueuedByte& b : midi->queued) n += b == QueuedByte{-1, 0xFC};
        return n;
    }
};

// An edge is a step from zero to any non-zero input: 1 and later 2 each halt once, and holding the
// value does not halt again. The fourth pass clears the halt bit with the input still at 1, and
// the halt must not come back.
TEST_F(AlphaHalt, HaltsLikeTheHltButtonOnceAnEdge) {
    struct Pass {
        uint8_t input;
        bool release_hlt_before;
        int halts;  // HLT halts so far
    } script[] = {
        {0, false, 0}, {1, false, 1}, {1, false, 1}, {1, true, 1},
        {0, false, 1}, {2, false, 2}, {2, false, 2},
    };
    int halts = 0;
    for (const Pass& pass : script) {
        if (pass.release_hlt_before) globals.set_hold(uint8_t(globals.hold() & ~kHoldHalt));
        // The light is put out before each pass, so a lit button afterwards can come from this
        // pass alone. It is compared with a rise in the halt count.
        unhighlight_button(program, kHltCell);
        set(kSystemHalt, pass.input);
        cycle();
        EXPECT_EQ(stops(), pass.halts);
        EXPECT_EQ(midi->flushes, pass.halts);
        EXPECT_EQ(hlt_lit(), pass.halts > halts) << "the HLT button lights with each halt";
        halts = pass.halts;
    }
    EXPECT_EQ(globals.hold() & kHoldHalt, kHoldHalt);
    // A halt sends a stop and a flush but no notes-off; turning the notes off belongs to the exit
    // below.
    EXPECT_EQ(midi->notes_off, 0);
}

// FFh on an edge throws ExitRequest out of the cycle instead of halting: one notes-off, no stop
// byte and no halt bit. The try block is written out because the exit code is checked too.
TEST_F(AlphaHalt, FFhTurnsTheNotesOffAndExits) {
    set(kSystemHalt, 0xFF);
    try {
        cycle();
        ADD_FAILURE() << "the program did not end";
    } catch (const ExitRequest& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(midi->notes_off, 1);
    EXPECT_EQ(stops(), 0);
    EXPECT_EQ(globals.hold() & kHoldHalt, 0);
}

// The request leaves the machine as it is: the main loop runs the exit path.
TEST_F(AlphaTest, FFhAsksToLeaveWithNothingRestoredYet) {
    // The timer is installed first, so that a handler which removed it before throwing would show
    // up as timer_installed 0.
    timer_install(program);
    cycle();
    set(kSystemHalt, 0xFF);
    EXPECT_THROW(cycle(), ExitRequest);
    EXPECT_EQ(program.timer.timer_installed, 1);
    EXPECT_EQ(midi->notes_off, 1);
    EXPECT_EQ(midi->closes, 0);
}

// FFh gets no special treatment without a zero before it: going from 1 to FFh is no edge, so the
// program goes on.
TEST_F(AlphaHalt, FFhWithoutAnEdgeDoesNothing) {
    set(kSystemHalt, 1);
    cycle();
    set(kSystemHalt, 0xFF);
    EXPECT_NO_THROW(cycle());
    EXPECT_EQ(midi->notes_off, 0);
}

// Row 13 is redrawn when the headroom differs from the one last shown, and it is lit for 0. A
// queue fill of 85h replaces the digits and lights the row, while 7Fh does not. After the queues
// drain, the headroom is still the 0Bh already shown once, so 85 stays on the screen until it
// moves to 0Ah.
TEST_F(AlphaTest, HeadroomReadoutShowsChangesAndHighlightsZero) {
    cycle();
    EXPECT_EQ(hex_at(alpha, 13), "00");
    EXPECT_TRUE(lit(alpha, 13, 0));
    program.state.headroom = 0x0B;
    cycle();
    EXPECT_EQ(hex_at(alpha, 13), "0B");
    EXPECT_FALSE(lit(alpha, 13, 0));
    // The MIDIATOR build's full queues take the row over on every such pass.
    midi->queue_fill = 0x85;
    cycle();
    EXPECT_EQ(hex_at(alpha, 13), "85");
    EXPECT_TRUE(lit(alpha, 13, 0));
    midi->queue_fill = 0x7F;
    cycle();
    EXPECT_EQ(hex_at(alpha, 13), "85") << "drained: the headroom comes back at its next change";
    program.state.headroom = 0x0A;
    cycle();
    EXPECT_EQ(hex_at(alpha, 13), "0A");
    EXPECT_FALSE(lit(alpha, 13, 0));
}

}  // namespace
}  // namespace zun::test
