// The stateful logic modules through the cycle runner: outputs over sequences of input
// values, edges and holds, and the placed bytes that the filter ring and lastv start from.

#include <utility>
#include <vector>

#include "shared/endings.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kRatio = 0x8F, kUnion = 0xEF, kFflop = 0xE9, kFilter = 0x9F, kChange = 0x0B;
constexpr uint8_t kDelta = 0x7F, kSlope = 0x5C, kLastv = 0x0C, kHigher = 0x1E, kLower = 0x1F;
constexpr uint8_t kSampl = 0xBF, kSandh = 0xB8;

class StatefulLogic : public test::ModuleProgramTest {
protected:
    StatefulLogic()
        : ModuleProgramTest({.families = {stateful_logic_handlers()},
                             .layout = {.row = 1, .column = 1, .column_step = 4}}) {}

    // The output after each pass with input k at these values.
    std::vector<int> over(const ModuleRecord& rec, uint16_t k, const std::vector<uint8_t>& values) {
        std::vector<int> seen;
        // The value goes in before the cycle, so seen[i] belongs to values[i]. Nothing is reset at
        // the start: a second call on the same module goes on from the state the first one left.
        for (uint8_t v : values) {
            set_input(rec, k, v);
            cycle();
            seen.push_back(rec.output());
        }
        return seen;
    }
};

struct SequenceCase {
    const char* name;
    uint8_t code;
    std::vector<std::pair<uint16_t, uint8_t>> inputs;  // word, constant
    uint16_t value_word;
    std::vector<uint8_t> values;  // one pass each
    std::vector<int> outputs;
};

// Delta shows that the difference has no sign: 30h then 10h gives 20h, and equal passes keep it
// until 18h gives 08h. Slope gives 1 for a rise and 0 for a fall and keeps that on equal values.
// Lower compares with its own output, which starts at 0, so no byte is below it until the reset
// input copies one in.
TEST_F(StatefulLogic, OutputsOverValueSequences) {
    // clang-format off
    const std::vector<SequenceCase> cases = {
        {"change", kChange, {}, 1, {0, 5, 5, 6, 6, 0}, {0, 1, 0, 1, 0, 1}},
        {"change: a new module sees its input change at once", kChange, {}, 1, {7, 7}, {1, 0}},
        {"delta keeps the last difference", kDelta, {}, 1, {0x30, 0x10, 0x10, 0x10, 0x18}, {0x30, 0x20, 0x20, 0x20, 0x08}},
        {"slope up then steady", kSlope, {}, 1, {0x10, 0x20, 0x20, 0x20}, {1, 1, 1, 1}},
        {"slope down", kSlope, {}, 1, {0x10, 0x08, 0x08, 0x09}, {1, 0, 0, 1}},
        {"higher holds the peak", kHigher, {}, 2, {0x10, 0x30, 0x20, 0x40, 0x00}, {0x10, 0x30, 0x30, 0x40, 0x40}},
        {"higher reset copies the value", kHigher, {{1, 1}}, 2, {0x30, 0x10, 0x20}, {0x30, 0x10, 0x20}},
        {"lower stays 0 until a reset", kLower, {}, 2, {0x10, 0x30, 0x05}, {0, 0, 0}},
        {"lower reset copies the value", kLower, {{1, 1}}, 2, {0x30, 0x40}, {0x30, 0x40}},
    };
    // clang-format on
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(c.code);
        for (auto [k, v] : c.inputs) set_input(rec, k, v);
        EXPECT_EQ(over(rec, c.value_word, c.values), c.outputs);
    }
}

TEST_F(StatefulLogic, ChangeAndSlopeLightTheirLamp) {
    const ModuleRecord change = place(kChange);
    const ModuleRecord slope = place(kSlope);
    set_input(change, 1, 3);
    set_input(slope, 1, 3);
    cycle();
    EXPECT_TRUE(lit(change, 0, 0));
    EXPECT_TRUE(lit(slope, 0, 0));
    set_input(slope, 1, 2);
    cycle();
    EXPECT_FALSE(lit(change, 0, 0));
    EXPECT_FALSE(lit(slope, 0, 0));
}

TEST_F(StatefulLogic, LowerAndHigherFollowTheHoldByte) {
    const ModuleRecord lower = place(kLower);
    const ModuleRecord higher = place(kHigher);
    set_input(lower, 2, 0x30);
    set_input(higher, 2, 0x30);
    cycle();
    // 10h is below the held peak of 30h and would be refused without the hold byte; lower likewise
    // takes 30h from a start of 0.
    set_input(higher, 2, 0x10);
    globals.set_hold(kHoldCommand);
    cycle();
    EXPECT_EQ(lower.output(), 0x30);
    EXPECT_EQ(higher.output(), 0x10);
    globals.set_hold(0);
    EXPECT_EQ(over(lower, 2, {0x40, 0x20}), (std::vector<int>{0x30, 0x20}));
}

TEST_F(StatefulLogic, DeltaWritesNothingWhileItsInputStays) {
    const ModuleRecord rec = place(kDelta);
    set_input(rec, 1, 0x30);
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "30");
    // The marker covers the hex digits. The output value alone would not show a rewrite of the
    // same 30h.
    put_text(rec, 2, "xx");
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "xx");
}

TEST_F(StatefulLogic, FflopSetsAndResetsOnEdges) {
    const ModuleRecord rec = place(kFflop);
    EXPECT_EQ(over(rec, 1, {1, 1, 0}), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(lit(rec, 0, 0));
    EXPECT_EQ(over(rec, 2, {1, 1}), (std::vector<int>{0, 0}));
    EXPECT_FALSE(lit(rec, 0, 0));
    // A pass with the reset input at 0 is needed before its next 1 can count as an edge. Input 1
    // was left at 0 by the first call, so both inputs rise together in the pass that follows.
    set_input(rec, 2, 0);
    cycle();
    set_input(rec, 1, 1);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0) << "set and reset in one pass leave 0";
    // The reset input stays at 1 from here on. It makes no new edge, so the later set by 4 holds,
    // and 4 shows that a nonzero value other than 1 counts as high.
    set_input(rec, 1, 0);
    globals.set_hold(kHoldHalt);
    EXPECT_EQ(over(rec, 1, {0, 4}), (std::vector<int>{0, 1})) << "the hold byte does not count";
}

TEST_F(StatefulLogic, SamplTakesTheValueOnEachEdgeOnly) {
    const ModuleRecord rec = place(kSampl);
    set_input(rec, 2, 0x11);
    EXPECT_EQ(over(rec, 1, {0, 1}), (std::vector<int>{0, 0x11}));
    set_input(rec, 2, 0x22);
    // The first 1 follows a 1 and is no edge, so 11h stays although the value is now 22h. The 0
    // prepares the next edge, and 9 makes it.
    EXPECT_EQ(over(rec, 1, {1, 0, 9}), (std::vector<int>{0x11, 0x11, 0x22}));
}

TEST_F(StatefulLogic, SandhFollowsItsGateAndThenCountsAFrozenStrobe) {
    const ModuleRecord rec = place(kSandh);
    set_input(rec, 4, 0xF0);
    set_input(rec, 1, 1);
    EXPECT_EQ(over(rec, 3, {0x10, 0x20}), (std::vector<int>{0x00, 0x10})) << "value + offset wraps";
    set_input(rec, 2, 1);  // the strobe rises while the gate is open
    cycle();
    set_input(rec, 1, 0);
    // 30h + F0h leaves 20h, so the 20h below can come only from a sample in this pass; the open
    // gate had left 10h.
    set_input(rec, 3, 0x30);
    cycle();
    EXPECT_EQ(rec.output(), 0x20) << "the frozen flag makes the still-high strobe an edge";
    set_input(rec, 3, 0x40);
    cycle();
    EXPECT_EQ(rec.output(), 0x20);
    EXPECT_EQ(over(rec, 2, {0, 1}), (std::vector<int>{0x20, 0x30}));
}

TEST_F(StatefulLogic, RatioSamplesItsTogglingPatternOnClockEdges) {
    const ModuleRecord rec = place(kRatio);
    std::vector<int> seen;
    // Input 2 toggles bit 0 of a pattern and input 1 copies the pattern to the output. Each round
    // lowers both again, so the next round has fresh edges, and the copied bit goes 1, 0, 1, 0.
    // After four toggles the pattern is back at 0 for the steps below.
    for (int i = 0; i < 4; ++i) {
        set_input(rec, 2, 1);
        cycle();
        set_input(rec, 2, 0);
        set_input(rec, 1, 1);
        cycle();
        set_input(rec, 1, 0);
        cycle();
        seen.push_back(rec.output());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));

    // Strobes of bits 1 and 3 in the same pass as the clock are in the sample.
    set_input(rec, 3, 1);
    set_input(rec, 5, 1);
    set_input(rec, 1, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x0A);
    set_input(rec, 1, 0);
    set_input(rec, 3, 0);
    cycle();
    set_input(rec, 3, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x0A) << "without a clock edge the output stays";
    set_input(rec, 1, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x08);
}

class Union : public StatefulLogic {
protected:
    Union() : rec(place(kUnion)) {}
    // The output after each pass with these trigger and sync inputs.
    std::vector<int> passes(const std::vector<std::pair<uint8_t, uint8_t>>& inputs) {
        std::vector<int> seen;
        for (auto [trigger, sync] : inputs) {
            set_input(rec, 1, trigger);
            set_input(rec, 2, sync);
            cycle();
            seen.push_back(rec.output());
        }
        return seen;
    }
    ModuleRecord rec;
};

TEST_F(Union, StrobesOnTheSyncAfterATrigger) {
    EXPECT_EQ(passes({{0, 1}, {0, 0}, {0, 1}, {0, 0}}), (std::vector<int>{0, 0, 0, 0})) << "no trigger";
    // The trigger arms the module, the next sync edge gives a 1 for that pass and uses the trigger
    // up, so the second sync edge gives 0.
    EXPECT_EQ(passes({{1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 1}}), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(passes({{0, 0}, {1, 1}, {0, 0}}), (std::vector<int>{0, 1, 0})) << "trigger first in one pass";
}

TEST_F(Union, TheHoldByteDisarms) {
    passes({{1, 0}, {0, 0}});
    globals.set_hold(kHoldSystem);
    EXPECT_EQ(passes({{0, 1}}), (std::vector<int>{0}));
    globals.set_hold(0);
    EXPECT_EQ(passes({{0, 0}, {0, 1}}), (std::vector<int>{0, 0})) << "the trigger before the hold is gone";
    globals.set_hold(kHoldSystem);
    passes({{1, 1}});
    globals.set_hold(0);
    EXPECT_EQ(passes({{1, 1}}), (std::vector<int>{1})) << "edge flags cleared while held";
}

struct FilterCase {
    const char* name;
    uint8_t cutoff;
    uint8_t offset;
    std::vector<uint8_t> values;  // one clock edge each
    std::vector<int> outputs;
};

// A new ring holds the placed bytes 3Eh, B8h, ... until clocked values replace them; the
// position starts at 3Eh.
TEST_F(StatefulLogic, FilterAveragesTheLastClockedValues) {
    // A cutoff of 0 averages two values: (10h + 3Eh) / 2 = 27h, then (20h + 10h) / 2 = 18h. A
    // cutoff of 1 averages four: (04h + 3Eh + B8h + 3Eh) / 4 = 4Eh. The offset is added after the
    // division: (20h + 3Eh) / 2 = 2Fh, and 2Fh + F0h keeps 1Fh.
    const std::vector<FilterCase> cases = {
        {"two values", 0, 0, {0x10, 0x20, 0x30, 0x30}, {0x27, 0x18, 0x28, 0x30}},
        {"cutoff 5 acts as 1", 5, 0, {0x04, 0x08, 0x0C, 0x10}, {0x4E, 0x40, 0x15, 0x0A}},
        {"offset wraps", 0, 0xF0, {0x20, 0x20}, {0x1F, 0x10}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(kFilter);
        set_input(rec, 3, c.cutoff);
        set_input(rec, 4, c.offset);
        std::vector<int> seen;
        for (uint8_t v : c.values) {
            set_input(rec, 2, v);
            clock_edge(rec);
            seen.push_back(rec.output());
        }
        EXPECT_EQ(seen, c.outputs);
    }
}

TEST_F(StatefulLogic, FilterBytesOutsideTheWindowReenterWhenTheCutoffRises) {
    const ModuleRecord rec = place(kFilter);
    for (uint8_t v : std::initializer_list<uint8_t>{0x10, 0x10}) {
        set_input(rec, 2, v);
        clock_edge(rec);
    }
    EXPECT_EQ(rec.output(), 0x10);
    // The two-value window has already gone round once, so this third 10h replaces one of the
    // first two. That leaves two 10h in the sum, and the placed 3Eh and B8h come back with the
    // wider window: 116h / 4 = 45h.
    set_input(rec, 3, 1);
    set_input(rec, 2, 0x10);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), (0x10 + 0x10 + 0x3E + 0xB8) / 4);
    set_input(rec, 1, 1);
    set_input(rec, 2, 0x80);
    cycles(3);
    EXPECT_EQ(rec.output(), (0x10 + 0x10 + 0x80 + 0xB8) / 4) << "one edge while the clock stays high";
}

TEST_F(StatefulLogic, LastvPassesChangedInputsOnePerPass) {
    const ModuleRecord rec = place(kLastv);
    // The placed bytes are the last values: inputs equal to them are no change.
    const uint8_t placed[8] = {0x3E, 0xB8, 0x3E, 0xB8, 0x3E, 0xB8, 0, 0};
    for (uint16_t k = 0; k < 8; ++k) set_input(rec, uint16_t(k + 1), placed[k]);
    put_text(rec, 2, "xx");
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "xx");
    EXPECT_EQ(rec.output(), 0);

    set_input(rec, 2, 0x22);
    set_input(rec, 4, 0x44);
    // Input 8 is driven with 0, the value it already has, so these passes add no change of their
    // own. Two waiting changes need two passes, the lower word first.
    EXPECT_EQ(over(rec, 8, {0, 0, 0}), (std::vector<int>{0x22, 0x44, 0x44}));
    set_input(rec, 8, 0x88);
    // Word 4 went out last, and still word 1 goes before word 8, so the search does not carry on
    // from where it stopped.
    set_input(rec, 1, 0x11);
    EXPECT_EQ(over(rec, 8, {0x88, 0x88, 0x88}), (std::vector<int>{0x11, 0x88, 0x88}));
}

}  // namespace
}  // namespace zun
