// The counter modules through the cycle runner: sequences over clock edges after a hold,
// wrap-arounds, limits given the wrong way round, and the 16-bit loadable count.

#include <utility>

#include "shared/endings.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Drives counter modules over clock edges and compares the output byte, or for the 16-bit counter
// also its spare word, with sequences worked out by hand. A test places a module, writes constants
// to its numbered input words, and lets the runner pass over it with cycle() or one of the clock
// helpers. Word 1 is the clock and word 2 the Hold input; what words 3 and up mean depends on the
// module type. A held pass puts a counter back at its starting value, except the 16-bit one, which
// keeps its count.
constexpr uint8_t kIcount = 0x49, kOcount = 0x4F, kJcount = 0x4A, kKcount = 0x4B;
constexpr uint8_t kLcount = 0x4C, kMcount = 0x4D, kNcount = 0x4E;

class Counters : public test::ModuleProgramTest {
protected:
    Counters() : ModuleProgramTest({.families = {counter_handlers()}}) {}
};

struct SequenceCase {
    const char* name;
    uint8_t code;
    // Written in this order before the hold; a word not listed keeps what place() left in it.
    std::vector<std::pair<uint16_t, uint8_t>> inputs;  // word, constant
    int held;                                          // output while held
    std::vector<int> edges;                            // output after each edge that follows
};

// One pass with the Hold input set, then edges with it released.
TEST_F(Counters, SequencesAfterAHold) {
    // clang-format off
    const std::vector<SequenceCase> cases = {
        {"icount up wraps FF to 00", kIcount, {}, 0, {1, 2, 3}},
        {"icount down from 00", kIcount, {{3, 1}}, 0, {0xFF, 0xFE, 0xFD}},
        {"jcount step 5", kJcount, {{3, 5}}, 0, {5, 10, 15}},
        {"jcount step 0", kJcount, {{3, 0}}, 0, {0, 0, 0}},
        {"kcount limit 7 step 3", kKcount, {{3, 3}, {5, 7}}, 0, {2, 5, 0, 3, 6, 1, 4, 7, 2}},
        {"kcount down from the limit", kKcount, {{3, 1}, {4, 1}, {5, 2}}, 2, {1, 0, 2, 1, 0}},
        {"lcount 0-3 up", kLcount, {{3, 1}, {5, 3}}, 0, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"lcount 0-3 down", kLcount, {{3, 1}, {4, 1}, {5, 3}}, 3, {2, 1, 0, 3, 2}},
        {"lcount MIN 5 MAX 2 up", kLcount, {{3, 1}, {5, 2}, {6, 5}}, 5, {5, 2, 3, 4, 5, 2}},
        {"lcount MIN 5 MAX 2 down", kLcount, {{3, 1}, {4, 1}, {5, 2}, {6, 5}}, 2, {5, 4, 3, 2, 5}},
        {"lcount MAX FF MIN 0 runs through", kLcount, {{3, 1}, {5, 0xFF}}, 0, {0, 1, 2}},
        {"lcount MAX FF MIN 10 up adds 10 + step", kLcount, {{3, 1}, {5, 0xFF}, {6, 0x10}}, 0x10,
         {0x20, 0x31, 0x42}},
        {"mcount 0-3 up jumps to 3/4", kMcount, {{3, 1}, {5, 3}}, 0, {1, 2, 3, 4, 3, 4, 3, 4}},
        {"mcount 0-3 down jumps to 1/4", kMcount, {{3, 1}, {4, 1}, {5, 3}}, 3, {2, 1, 0, 1, 0, 1}},
    };
    // clang-format on
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(c.code);
        for (auto [k, v] : c.inputs) set_input(rec, k, v);
        // Hold goes in after the limits, so the held pass already starts from them: lcount then
        // shows MIN when counting up and MAX when counting down.
        set_input(rec, 2, 1);
        cycle();
        EXPECT_EQ(rec.output(), c.held);
        set_input(rec, 2, 0);
        // The first edge need not move off the held value: lcount 0-3 upward shows 0 under hold
        // and 0 again on edge one. With limit 7 and step 3, kcount works modulo 8: 2, 5, then 8
        // becomes 0, 3, 6, then 9 becomes 1.
        EXPECT_EQ(outputs_over_edges(rec, int(c.edges.size())), c.edges);
    }
}

TEST_F(Counters, LcountWithMaxFFCountsDownThroughTheWholeRange) {
    const ModuleRecord rec = place(kLcount);
    set_input(rec, 3, 1);
    set_input(rec, 4, 1);
    set_input(rec, 5, 0xFF);
    set_input(rec, 6, 0x10);
    set_input(rec, 2, 1);
    cycle();
    set_input(rec, 2, 0);
    // The held pass leaves FFh, so element i is FEh - i until MIN: element EEh is 10h. The F1h
    // edges reach two elements further, to see the wrap and the step after it.
    const std::vector<int> seen = outputs_over_edges(rec, 0xF1);
    EXPECT_EQ(seen.front(), 0xFE);
    EXPECT_EQ(seen[0xEE], 0x10);
    EXPECT_EQ(seen[0xEF], 0xFF) << "below MIN wraps to MAX";
    EXPECT_EQ(seen[0xF0], 0xFE);
}

TEST_F(Counters, IcountUpFromFFShowsZero) {
    const ModuleRecord rec = place(kIcount);
    // Writing the output directly saves 255 edges, and works because icount goes on from its
    // output byte.
    rec.set_output(0xFF);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0);
    EXPECT_EQ(screen_char(rec, kOutputCellFromGlyph), '0');
    // A text cell is a character byte and an attribute byte, so the second hex digit lies two
    // bytes on.
    EXPECT_EQ(screen_char(rec, kOutputCellFromGlyph + 2), '0');
}

// An edge counts once however long the clock stays non-zero, and the passes without an edge
// write nothing.
TEST_F(Counters, AClockHeldHighCountsOnce) {
    const ModuleRecord rec = place(kIcount);
    // The clock is tested for non-zero, not for 1, so 80h is a valid high level.
    set_input(rec, 1, 0x80);
    cycles(5);
    EXPECT_EQ(rec.output(), 1);
}

TEST_F(Counters, JcountWithStepZeroStillShowsOnEveryEdge) {
    const ModuleRecord rec = place(kJcount);
    pc::Segment page(program.machine.memory(), rec.page_segment());
    const uint16_t digit = uint16_t(rec.glyph_offset() + kOutputCellFromGlyph);
    // The count stays 0 at step 0, so a planted 'x' is what tells a redraw from an untouched cell.
    page.set_u8(digit, 'x');
    set_input(rec, 1, 1);
    cycle();
    EXPECT_EQ(page.u8(digit), '0');
    page.set_u8(digit, 'x');
    cycle();
    EXPECT_EQ(page.u8(digit), 'x') << "no edge, no display";
}

// The hold byte holds a counter whose Hold input is 0.
TEST_F(Counters, TheHoldByteHoldsToo) {
    const ModuleRecord icount = place(kIcount);
    const ModuleRecord lcount = place(kLcount);
    set_input(lcount, 4, 1);
    set_input(lcount, 5, 9);
    outputs_over_edges(icount, 3);
    globals.set_hold(kHoldHalt);
    clock_edge(icount);
    // Three edges had brought icount to 3; under the hold byte the fourth resets it instead of
    // counting. The lcount gets no edge of its own and still shows 9, its starting value when
    // counting down.
    EXPECT_EQ(icount.output(), 0);
    EXPECT_EQ(lcount.output(), 9);
}

TEST_F(Counters, OcountMasksItsCount) {
    const ModuleRecord rec = place(kOcount);
    set_input(rec, 3, 3);
    EXPECT_EQ(outputs_over_edges(rec, 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0);
    set_input(rec, 2, 0);
    EXPECT_EQ(outputs_over_edges(rec, 2), (std::vector<int>{1, 2}));

    const ModuleRecord unmasked = place(kOcount);
    // Word 3 is the mask, and left at zero it lets no bit of the count through.
    EXPECT_EQ(outputs_over_edges(unmasked, 3), (std::vector<int>{0, 0, 0}));
}

class Ncount : public Counters {
protected:
    Ncount() : rec(place(kNcount)) {}
    // Word 4 supplies the high byte and word 3 the low byte, so load(0x02, 0x05) gives 0205h. Load
    // is lowered again without another pass, which leaves the next clock edge free to count.
    void load(uint8_t page, uint8_t address) {
        set_input(rec, 4, page);
        set_input(rec, 3, address);
        set_input(rec, 5, 1);
        cycle();
        set_input(rec, 5, 0);
    }
    ModuleRecord rec;
};

TEST_F(Ncount, CountsSixteenBitsAndShiftsTheOutput) {
    load(0x00, 0xFF);
    clock_edge(rec);
    EXPECT_EQ(rec.spare_word(), 0x0100);
    set_input(rec, 6, 8);
    // No edge is needed here: the output is worked out again from the stored count in each of
    // these passes, 0100h >> 8 = 01h and 0100h >> 4 = 10h.
    cycle();
    EXPECT_EQ(rec.output(), 0x01) << "shift 8 gives the high byte";
    set_input(rec, 6, 4);
    cycle();
    EXPECT_EQ(rec.output(), 0x10);
    set_input(rec, 6, 16);
    cycle();
    EXPECT_EQ(rec.output(), 0);

    load(0x00, 0x00);
    set_input(rec, 6, 0);
    set_input(rec, 7, 1);
    clock_edge(rec);
    EXPECT_EQ(rec.spare_word(), 0xFFFF);
    EXPECT_EQ(rec.output(), 0xFF);
}

TEST_F(Ncount, LoadActsOnEveryPassEvenWhileHeld) {
    set_input(rec, 4, 0x12);
    set_input(rec, 3, 0x34);
    set_input(rec, 5, 1);
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(rec.spare_word(), 0x1234);
    set_input(rec, 2, 0);
    // Load is still set after the hold is released, and it wins over counting, so the edges leave
    // 1234h in place.
    for (int i = 0; i < 3; ++i) {
        clock_edge(rec);
        EXPECT_EQ(rec.spare_word(), 0x1234);
    }
    EXPECT_EQ(rec.output(), 0x34);
}

TEST_F(Ncount, HeldTheCountStays) {
    load(0x02, 0x05);
    set_input(rec, 2, 1);
    clock_edge(rec);
    EXPECT_EQ(rec.spare_word(), 0x0205);
    EXPECT_EQ(rec.output(), 0x05);
    set_input(rec, 2, 0);
    // The edge given under hold is lost rather than saved up: one edge after the release adds
    // exactly one.
    clock_edge(rec);
    EXPECT_EQ(rec.spare_word(), 0x0206);
}

}  // namespace
}  // namespace zun
