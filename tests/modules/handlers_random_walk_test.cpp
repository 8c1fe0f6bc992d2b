// The random walks and seeded randoms through the cycle runner: the walk's windows and
// clamps, what each hold does, the replay of a seed, the reverse run and the peak walks.

#include <vector>

#include "modules/box_cells.h"
#include "shared/random_state.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kRwalk = 0x15, kVariv = 0x6B, kVarix = 0x6C, kRand = 0x3F, kRrand = 0xA8;

// The generator state whose next step is `next`, so that a module draws its low byte.
uint16_t state_before(uint16_t next) {
    const uint16_t sum = uint16_t((next << 3) | (next >> 13));
    return uint16_t(sum - 0x9248);
}

class RandomWalkModules : public test::ModuleProgramTest {
protected:
    RandomWalkModules() : ModuleProgramTest({.families = {random_walk_handlers()}}) {}
};

// Each case starts at a position and draws r; the step is WalkSteps[window + (r AND 0Fh)].
TEST_F(RandomWalkModules, RwalkStepsByWindowAndClamps) {
    struct Case {
        uint8_t range, position, draw, position_after;
    };
    const Case cases[] = {
        {0x7E, 0x7B, 0x04, 0x00},  // window 2, +7 reaches 82h: 0, not the range
        {0x20, 0x1E, 0x04, 0x20},  // window 2, +7 passes the range: the range
        {0x20, 0x01, 0x0B, 0x00},  // window 0, -6 below zero: 0
        {0x20, 0x05, 0x00, 0x06},  // window 1 starts at R/8: +1
        {0x20, 0x05, 0x0F, 0x04},  // window 1, last step -1
        {0x20, 0x10, 0x0F, 0x0F},  // window 2, last step -1
        {0x20, 0x03, 0x06, 0x0A},  // window 0, +7
    };
    for (const Case& c : cases) {
        test::ModuleProgram m({.families = {random_walk_handlers()}});
        const ModuleRecord rec = m.place(kRwalk);
        m.set_input(rec, 3, c.range);
        m.set_input(rec, 4, 0x40);
        spare_low(rec).set(c.position);
        m.program.random.state = state_before(uint16_t(0x1200 | c.draw));
        m.clock_edge(rec);
        EXPECT_EQ(spare_low(rec).get(), c.position_after) << int(c.range) << " " << int(c.position);
        EXPECT_EQ(rec.output(), uint8_t(c.position_after + 0x40));
    }
}

TEST_F(RandomWalkModules, RwalkWithRangeZeroStaysAtZeroWithoutDrawing) {
    const ModuleRecord rec = place(kRwalk);
    spare_low(rec).set(0x33);
    set_input(rec, 4, 0x05);
    program.random.state = 0x4321;
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x05);
    EXPECT_EQ(program.random.state, 0x4321);
}

// Only the Hold input and RandomHold hold rwalk: the hold byte does not.
TEST_F(RandomWalkModules, RwalkHoldsAtHalfTheRange) {
    const ModuleRecord rec = place(kRwalk);
    set_input(rec, 3, 0x20);
    set_input(rec, 4, 0x07);
    set_input(rec, 2, 1);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x17);
    EXPECT_EQ(hex_at(rec, 2), "17");

    set_input(rec, 2, 0);
    globals.set_hold(kHoldHalt);
    program.random.state = state_before(0x0004);  // window 2, +7
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x1E);

    globals.set_hold(0);
    hold_random(0x0006);
    cycle();
    EXPECT_EQ(rec.output(), 0x17);
}

TEST_F(RandomWalkModules, RandHeldShowsTheSeedAndReplaysItsRun) {
    const ModuleRecord rec = place(kRand);
    set_input(rec, 3, 0x05);
    set_input(rec, 4, 0x08);
    set_input(rec, 5, 0x10);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x15);  // the seed plus the offset, not limited
    set_input(rec, 4, 0x00);
    cycle();
    EXPECT_EQ(rec.output(), 0x15);

    set_input(rec, 4, 0x08);
    set_input(rec, 2, 0);
    const std::vector<int> first = outputs_over_edges(rec, 12);
    uint16_t g = 0x0505;
    for (int v : first) {
        g = random_step(g);
        EXPECT_EQ(v, 0x10 + ((8 * (g & 0xFF)) >> 8));
    }
    set_input(rec, 2, 1);
    cycle();
    set_input(rec, 2, 0);
    EXPECT_EQ(outputs_over_edges(rec, 12), first);
}

// The hold byte freezes rand without touching its edge flag: a clock that rose while held
// counts when the hold ends. RandomHold holds it like its Hold input.
TEST_F(RandomWalkModules, RandUnderTheHoldByteAndRandomHold) {
    const ModuleRecord rec = place(kRand);
    set_input(rec, 4, 0xFF);
    globals.set_hold(kHoldSystem);
    set_input(rec, 1, 1);
    cycles(2);
    EXPECT_EQ(rec.output(), 0);
    globals.set_hold(0);
    cycle();
    const uint16_t g = random_step(0xB83E);  // a new rand starts from the placing value
    EXPECT_EQ(rec.word(6), g);
    EXPECT_EQ(rec.output(), (0xFF * (g & 0xFF)) >> 8);

    hold_random(0x1111);
    set_input(rec, 3, 0x42);
    cycle();
    EXPECT_EQ(rec.output(), 0x42);
    EXPECT_EQ(rec.word(6), 0x4242);
}

TEST_F(RandomWalkModules, RrandWithLimitBelowTwoNeverChanges) {
    for (uint8_t limit : std::initializer_list<uint8_t>{0x00, 0x01}) {
        test::ModuleProgram m({.families = {random_walk_handlers()}});
        const ModuleRecord rec = m.place(kRrand);
        m.set_input(rec, 5, limit);
        m.set_input(rec, 3, 0x09);
        m.set_input(rec, 2, 1);
        m.cycle();
        m.set_input(rec, 2, 0);
        m.outputs_over_edges(rec, 3);
        EXPECT_EQ(rec.output(), 0);
        EXPECT_EQ(rec.spare_word(), 0);
    }
}

TEST_F(RandomWalkModules, RrandHeldSetsTheSeedsPlace) {
    const ModuleRecord rec = place(kRrand);
    set_input(rec, 5, 0x08);
    set_input(rec, 3, 0x03);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x03);
    EXPECT_EQ(rec.spare_word(), 0x00C0);
    EXPECT_EQ(hex_at(rec, 2), "03");
}

// Every output differs from the one before; a backward run gives the forward outputs in
// reverse order, and the same seed in another work space gives the same run.
TEST_F(RandomWalkModules, RrandRunsForwardAndBackward) {
    for (uint8_t limit : std::initializer_list<uint8_t>{0x02, 0x03, 0x10, 0xFF}) {
        std::vector<int> runs[2];
        for (std::vector<int>& forward : runs) {
            test::ModuleProgram m({.families = {random_walk_handlers()}});
            const ModuleRecord rec = m.place(kRrand);
            m.set_input(rec, 5, limit);
            m.set_input(rec, 3, 0x7A);
            m.set_input(rec, 2, 1);
            m.cycle();
            m.set_input(rec, 2, 0);
            forward = m.outputs_over_edges(rec, 40);
            int last = 0x3E;  // the placing value of the last-output byte
            for (int v : forward) {
                EXPECT_LT(v, limit);
                EXPECT_NE(v, last);
                last = v;
            }
            m.set_input(rec, 4, 1);
            const std::vector<int> backward = m.outputs_over_edges(rec, 39);
            EXPECT_EQ(backward, std::vector<int>(forward.rbegin() + 1, forward.rend())) << int(limit);
        }
        EXPECT_EQ(runs[0], runs[1]);
    }
}

// Held: position 0, target 1, rising; then one step per clock to each drawn target, a new
// target equal to the old one raised by one.
TEST_F(RandomWalkModules, VarivWalksFromItsHold) {
    const ModuleRecord rec = place(kVariv);
    set_input(rec, 3, 0x10);
    set_input(rec, 4, 0x20);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x20);
    set_input(rec, 2, 0);
    hold_random(0x0080);  // every target is 8
    const std::vector<int> expected{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x28, 0x29};
    EXPECT_EQ(outputs_over_edges(rec, 11), expected);
}

TEST_F(RandomWalkModules, VarivBeforeItsFirstHoldAdvancesBy3Eh) {
    const ModuleRecord rec = place(kVariv);
    set_input(rec, 3, 0x10);
    EXPECT_EQ(outputs_over_edges(rec, 4), (std::vector<int>{0x3E, 0x7C, 0xBA, 0xF8}));
    globals.set_hold(kHoldCommand);  // the hold byte holds variv too
    cycle();
    EXPECT_EQ(rec.output(), 0);
}

// One clock of varix from a set state; the draw is held at r.
TEST_F(RandomWalkModules, VarixStepsTowardAndPastItsTargets) {
    struct Case {
        bool down;
        uint8_t position, target, step, range, draw;
        bool down_after;
        uint8_t position_after, target_after;
    };
    const Case cases[] = {
        {false, 0x10, 0x20, 0x08, 0x40, 0x80, false, 0x18, 0x20},  // toward the target
        {false, 0x18, 0x20, 0x08, 0x40, 0x80, false, 0x20, 0x20},  // reaches it exactly
        {false, 0x1C, 0x20, 0x08, 0x40, 0x80, false, 0x28, 0x20},  // past: new target 20h
        {false, 0x38, 0x3C, 0x08, 0x40, 0x80, true, 0x34, 0x20},   // from 3Ch down to 20h
        {true, 0x30, 0x10, 0x08, 0x40, 0x80, true, 0x28, 0x10},
        {true, 0x04, 0x00, 0x08, 0x40, 0x80, true, 0x00, 0x00},    // stops at 0
        {true, 0x12, 0x10, 0x08, 0x40, 0x80, false, 0x18, 0x20},   // from 10h up to 20h
        {false, 0xF0, 0xF4, 0x10, 0xFF, 0xFF, false, 0x04, 0xFE},  // an upward step wraps
        {false, 0x10, 0x08, 0x20, 0x20, 0x80, false, 0x10, 0x08},  // step not below range
        {false, 0x10, 0x08, 0x00, 0x01, 0xFF, false, 0x10, 0x08},  // every draw gives 0
    };
    for (const Case& c : cases) {
        test::ModuleProgram m({.families = {random_walk_handlers()}});
        const ModuleRecord rec = m.place(kVarix);
        m.set_input(rec, 3, c.step);
        m.set_input(rec, 4, c.range);
        m.set_input(rec, 5, 0x01);
        spare_low(rec).set(c.position);
        spare_high(rec).set(c.down ? 0x80 : 0x00);
        low_byte(rec, 6).set(c.target);
        m.hold_random(c.draw);
        m.clock_edge(rec);
        EXPECT_EQ(spare_low(rec).get(), c.position_after) << int(c.position) << " " << int(c.target);
        EXPECT_EQ(low_byte(rec, 6).get(), c.target_after) << int(c.position);
        EXPECT_EQ((spare_high(rec).get() & 0x80) != 0, c.down_after) << int(c.position);
        EXPECT_EQ(rec.output(), uint8_t(c.position_after + 1));
    }
}

// After a hold the first clock draws a target and moves by the step even past it.
TEST_F(RandomWalkModules, VarixAfterAHold) {
    const ModuleRecord rec = place(kVarix);
    set_input(rec, 3, 0x10);
    set_input(rec, 4, 0x40);
    set_input(rec, 5, 0x03);
    spare_low(rec).set(0x33);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x03);
    EXPECT_EQ(spare_low(rec).get(), 0);
    EXPECT_EQ(low_byte(rec, 6).get(), 0);
    set_input(rec, 2, 0);
    hold_random(0x0020);  // target 8
    clock_edge(rec);
    EXPECT_EQ(low_byte(rec, 6).get(), 0x08);
    EXPECT_EQ(rec.output(), 0x13);
}

}  // namespace
}  // namespace zun
