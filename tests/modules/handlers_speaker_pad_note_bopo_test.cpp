// bopo: the tone starts on a rising gate with the pitch of that moment, stops when the gate
// falls, and a hold silences it until the gate rises again.

#include <gtest/gtest.h>

#include "modules/speaker_tone.h"
#include "pc/speaker.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Raises and drops the gate of a placed bopo and watches a speaker model on the machine's ports,
// along with the module's output and the port write log. The module notices a gate change only
// when a pass runs, so cycle() comes between setting an input and checking its effect. A separate
// table covers the conversion of notes to timer counts.
constexpr uint8_t kBopo = 0x0F;
constexpr uint16_t kGate = 1;
constexpr uint16_t kPitch = 2;

class Bopo : public test::ModuleProgramTest {
protected:
    Bopo() : test::ModuleProgramTest({.families = {speaker_pad_note_handlers()}}) {}

    bool sounding() const { return speaker.tone().on; }
    uint32_t divisor() const { return speaker.tone().divisor; }
    // Counts writes to the timer's count port 42h and the speaker switch at 61h; the timer's mode
    // port 43h is left out.
    int speaker_writes() {
        int n = 0;
        for (const pc::PortWrite& w : program.machine.io().write_log()) n += w.port == 0x61 || w.port == 0x42;
        return n;
    }

    // Members are built in order, so the speaker is attached before rec places the module.
    pc::Speaker speaker{program.machine};
    ModuleRecord rec = place(kBopo);
};

// The timer runs at about 1193182 Hz, so 08E8h = 2280 gives 523.3 Hz for note 60. Note 0 would
// need 11D00h, of which 1D00h is left.
TEST(SpeakerCount, NotesToTimerCounts) {
    struct Case {
        uint8_t note;
        uint16_t count;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0x1D00}, {1, 0x0D00},  // past 16 bits: only the low 16 are kept
        {60, 0x08E8}, {69, 0x0548}, {96, 0x011D}, {107, 150},
        {108, 0},    {255, 0},     // the timer's lowest tone
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(speaker_count(c.note), c.count) << int(c.note);
}

TEST_F(Bopo, GateStartsTheToneAndThePitchIsReadOnlyThen) {
    set_input(rec, kPitch, 0x3C);
    set_input(rec, kGate, 1);
    cycle();
    EXPECT_TRUE(sounding());
    EXPECT_EQ(divisor(), 0x08E8u);
    EXPECT_NEAR(speaker.tone().hz(), 523.3, 0.1);
    EXPECT_EQ(rec.output(), 0xFF);

    set_input(rec, kPitch, 0x45);
    // Going from 1 to 7 keeps the gate high, so it is no new edge.
    set_input(rec, kGate, 7);
    cycles(3);
    EXPECT_EQ(divisor(), 0x08E8u) << "a new pitch while sounding changes nothing";

    set_input(rec, kGate, 0);
    cycle();
    EXPECT_FALSE(sounding());
    EXPECT_EQ(rec.output(), 0);

    set_input(rec, kGate, 1);
    cycle();
    EXPECT_EQ(divisor(), 0x0548u) << "the next start reads the pitch again";
}

TEST_F(Bopo, HighNotesGiveTheLowestTone) {
    set_input(rec, kPitch, 0x6C);
    set_input(rec, kGate, 1);
    cycle();
    EXPECT_TRUE(sounding());
    // Note 6Ch = 108 gives count 0, which the timer takes as 65536.
    EXPECT_EQ(divisor(), 65536u);
}

TEST_F(Bopo, PlacedSilentTouchesNoPortUntilTheGateRises) {
    // Switched on after the module is placed, so writes made by placing are not counted.
    program.machine.io().set_write_log(true);
    cycles(3);
    EXPECT_EQ(speaker_writes(), 0) << "the stop is already done at placing";
    set_input(rec, kGate, 1);
    cycle();
    set_input(rec, kGate, 0);
    cycles(3);
    EXPECT_EQ(speaker_writes(), 4) << "count low, count high, on; then one off";
}

TEST_F(Bopo, HoldSilencesUntilTheGateRisesAgain) {
    set_input(rec, kPitch, 0x3C);
    set_input(rec, kGate, 1);
    cycle();
    globals.set_hold(1);
    cycle();
    EXPECT_FALSE(sounding());
    EXPECT_EQ(rec.output(), 0xFF) << "a hold keeps the output";
    globals.set_hold(0);
    cycles(2);
    EXPECT_FALSE(sounding()) << "still the same gate";
    set_input(rec, kGate, 0);
    cycle();
    EXPECT_EQ(rec.output(), 0);
    set_input(rec, kGate, 1);
    cycle();
    EXPECT_TRUE(sounding());
}

TEST_F(Bopo, GateFallingDuringAHoldIsSeenAfterIt) {
    set_input(rec, kGate, 1);
    cycle();
    globals.set_hold(1);
    set_input(rec, kGate, 0);
    // The held pass does not take note of the fallen gate, so the fall is still new afterwards.
    cycle();
    EXPECT_EQ(rec.output(), 0xFF);
    globals.set_hold(0);
    cycle();
    EXPECT_EQ(rec.output(), 0) << "the stop runs once the hold ends";
    EXPECT_FALSE(sounding());
}

}  // namespace
}  // namespace zun
