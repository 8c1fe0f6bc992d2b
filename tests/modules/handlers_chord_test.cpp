// The chord modules through the calculation list: chords built, folded and sorted into a chord
// page on a strobe edge, single values stored and read back, and the bass-line walk.

#include <array>
#include <utility>
#include <vector>

#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kCgen = 0x21, kCmak = 0x13, kCplay = 0x80, kCplai = 0x87, kCstor = 0x40, kBassd = 0x3A;

using Inputs = std::vector<std::pair<uint16_t, uint8_t>>;  // word, constant

// A plain struct and not a gtest fixture, so a table-driven test can build a new program for each
// case and no page, strobe flag or output carries over from the one before.
struct ChordProgram : test::ModuleProgram {
    ChordProgram()
        : ModuleProgram(
              {.families = {chord_handlers()}, .layout = {.row = 0, .column = 1, .column_step = 8}}) {}

    // A chord page is four consecutive bytes at chord_pages + 4 * p, so page 5 starts 20 bytes in.
    // The bytes are widened to int so that a failed comparison prints numbers.
    std::array<int, 4> page(int p) {
        std::array<int, 4> c{};
        for (int k = 0; k < 4; ++k) c[size_t(k)] = program.ds.u8(uint16_t(globals::chord_pages + 4 * p + k));
        return c;
    }
    void set_page(int p, std::array<uint8_t, 4> c) {
        for (int k = 0; k < 4; ++k)
            program.ds.set_u8(uint16_t(globals::chord_pages + 4 * p + k), c[size_t(k)]);
    }
    // Inputs that a list leaves out keep what placing the module gave them, which several cases
    // below rely on.
    static void set_inputs(const ModuleRecord& rec, const Inputs& inputs) {
        for (auto [k, v] : inputs) set_input(rec, k, v);
    }
};

TEST(ChordBuilders, StrobeWritesTheFoldedAndSortedChord) {
    struct Case {
        const char* name;
        uint8_t code;
        // For cgen, values 3-5 are intervals above value 2: 3Ch normalizes to 0, then the offset
        // gives 30h and the intervals 34h, 37h and 3Ch. For cmak all four are notes of their own.
        Inputs inputs;  // page 1, values 2-5, normalize 6, offset 7, sort 8, fold 9
        int page;
        std::array<int, 4> chord;
        // For cmak this is where the root, value 2, ends up in the stored chord. With root 0Bh the
        // notes fold to 11, 6, 2 and 4 and sort to 2, 4, 6, 11, so the root is at position 3.
        int output;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"cgen normalized, offset after", kCgen, {{2, 0x3C}, {3, 4}, {4, 7}, {5, 0x0C}, {6, 1}, {7, 0x30}}, 0,
         {0x30, 0x34, 0x37, 0x3C}, 0},
        {"cgen folded into one octave and sorted", kCgen, {{2, 0}, {3, 7}, {4, 4}, {5, 0x10}, {8, 1}}, 0,
         {0, 4, 4, 7}, 0},
        {"cgen page input 12h is page 2", kCgen, {{1, 0x12}, {2, 0x40}, {3, 1}, {4, 2}, {5, 3}}, 2,
         {0x40, 0x41, 0x42, 0x43}, 0},
        {"cmak root first", kCmak, {{2, 0x0E}, {3, 0x12}, {4, 0x0B}, {5, 0x10}, {8, 1}}, 0, {2, 4, 6, 0x0B}, 0},
        {"cmak root last", kCmak, {{2, 0x0B}, {3, 0x12}, {4, 0x0E}, {5, 0x10}, {8, 1}}, 0, {2, 4, 6, 0x0B}, 3},
        {"cmak offset added before normalizing", kCmak,
         {{2, 0x3C}, {3, 0x40}, {4, 0x43}, {5, 0x48}, {6, 1}, {7, 0x0C}}, 0, {0, 4, 7, 0}, 0},
        {"cmak unsorted keeps order and 8-bit sums", kCmak, {{2, 0xF0}, {3, 1}, {4, 2}, {5, 3}, {7, 0x20}}, 0,
         {0x10, 0x21, 0x22, 0x23}, 0},
        {"fold F1h folds into 0-23", kCmak, {{2, 0x14}, {3, 0x1B}, {4, 0x1A}, {5, 0x1D}, {8, 1}, {9, 0xF1}}, 0,
         {2, 3, 5, 0x14}, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChordProgram m;
        const ModuleRecord rec = m.place(c.code);
        m.set_inputs(rec, c.inputs);
        // The strobe is already up in the module's first pass, and that counts as an edge, so one
        // cycle is enough to write the page.
        m.set_input(rec, 10, 1);
        m.cycle();
        EXPECT_EQ(m.page(c.page), c.chord);
        EXPECT_EQ(rec.output(), c.output);
    }
}

TEST(ChordBuilders, OnlyAnEdgeOfTheStrobeWrites) {
    ChordProgram m;
    const ModuleRecord rec = m.place(kCgen);
    // Inputs 3-5 are left alone and add nothing, so the chord is the root four times.
    m.set_inputs(rec, {{2, 0x30}, {10, 1}});
    m.cycle();
    EXPECT_EQ(m.page(0), (std::array<int, 4>{0x30, 0x30, 0x30, 0x30}));
    // A new root under a steady strobe must not reach the page; 50h is stored only after the
    // strobe has been seen at zero and rises again.
    m.set_input(rec, 2, 0x50);
    m.cycle();
    EXPECT_EQ(m.page(0)[0], 0x30) << "the strobe stayed non-zero";
    m.set_input(rec, 10, 0);
    m.cycle();
    EXPECT_EQ(m.page(0)[0], 0x30);
    // The strobe rises to 2 here and not 1, which shows that the edge is from zero to non-zero and
    // not to one particular value.
    m.set_input(rec, 10, 2);
    m.cycle();
    EXPECT_EQ(m.page(0)[0], 0x50);
}

TEST(ChordReaders, ReadByPositionOrSortOrderOnAClockEdge) {
    struct Case {
        const char* name;
        Inputs inputs;  // page 2, position 3, sort 4, offset 5
        int output;
    };
    // Page 3 holds 47h, 40h, 3Ch, 43h in the cases below. Position 5 wraps to 1 and reads 40h.
    // Sorted, the page is 3Ch, 40h, 43h, 47h, so order 3 gives 47h, and the offset 10h makes it
    // 57h.
    const std::vector<Case> cases = {
        {"position 5 reads position 1", {{2, 3}, {3, 5}}, 0x40},
        {"page input 13h reads page 3", {{2, 0x13}, {3, 0}}, 0x47},
        {"sort order 0 is the lowest", {{2, 3}, {3, 0}, {4, 1}}, 0x3C},
        {"sort order 3 is the highest, plus offset", {{2, 3}, {3, 3}, {4, 1}, {5, 0x10}}, 0x57},
    };
    for (uint8_t code : std::initializer_list<uint8_t>{kCplay, kCplai}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ChordProgram m;
            m.set_page(3, {0x47, 0x40, 0x3C, 0x43});
            const ModuleRecord rec = m.place(code);
            m.set_inputs(rec, c.inputs);
            // This pass runs with the clock input at zero, so the later rise to 1 is the only edge
            // and the output can be pinned to it.
            m.cycle();
            EXPECT_EQ(rec.output(), 0) << "no edge yet";
            m.set_input(rec, 1, 1);
            m.cycle();
            EXPECT_EQ(rec.output(), c.output);
            EXPECT_EQ(m.page(3), (std::array<int, 4>{0x47, 0x40, 0x3C, 0x43}))
                << "a sorted read leaves the page";
        }
    }
}

// A reader after the writer in the calculation order sees the chord in the same cycle.
TEST(ChordReaders, ReaderLaterInTheOrderSeesTheChordAtOnce) {
    ChordProgram m;
    const ModuleRecord writer = m.place(kCgen);
    const ModuleRecord reader = m.place(kCplay);
    // The chord is 24h, 27h, 2Bh, 2Eh, and the reader asks for position 2. The reader's clock
    // rises in the same pass as the writer's strobe, so 2Bh can appear only if the page was
    // written before the reader ran.
    m.set_inputs(writer, {{1, 5}, {2, 0x24}, {3, 3}, {4, 7}, {5, 0x0A}});
    m.set_inputs(reader, {{2, 5}, {3, 2}});
    m.cycle();
    m.set_input(writer, 10, 1);
    m.set_input(reader, 1, 1);
    m.cycle();
    EXPECT_EQ(reader.output(), 0x2B);
}

TEST(ChordStore, StrobeReplacesOneValueAndShowsTheOldOne) {
    ChordProgram m;
    m.set_page(4, {1, 2, 3, 4});
    const ModuleRecord rec = m.place(kCstor);
    // Page input 24h selects page 4 and position 6 wraps to 2, where the old value is 3. The new
    // value is 3Eh = 62, which leaves 2 after whole octaves of 12 are taken off.
    m.set_inputs(rec, {{1, 0x24}, {2, 6}, {3, 0x3E}, {4, 1}, {5, 0x30}});
    m.cycle();
    EXPECT_EQ(m.page(4), (std::array<int, 4>{1, 2, 3, 4})) << "no strobe yet";
    m.set_input(rec, 6, 1);
    m.cycle();
    EXPECT_EQ(rec.output(), 3);
    EXPECT_EQ(m.page(4), (std::array<int, 4>{1, 2, 0x32, 4})) << "3Eh normalized to 2, plus 30h";
    EXPECT_EQ(m.hex_at(rec, 2), "03");
}

class Bassd : public test::ModuleProgramTest {
protected:
    Bassd() : ModuleProgramTest({.families = {chord_handlers()}}) {}
};

// The first edge gives the start value itself, and the up step of 5 applies from the second edge
// on. After 27h the next value would be 2Ch, which is past the range, so the walk begins again at
// 18h.
TEST_F(Bassd, DefaultsWalkUpAndRestartPastTheRange) {
    const ModuleRecord rec = place(kBassd);
    cycle();
    EXPECT_EQ(rec.word(4), constant_cell(0x18));
    EXPECT_EQ(outputs_over_edges(rec, 7), (std::vector<int>{0x18, 0x1D, 0x22, 0x27, 0x18, 0x1D, 0x22}));
}

// From 0Ah another step of 7 would give 3, which is out of range below the start, so the line
// returns to 18h.
TEST_F(Bassd, DownStepsAndTheRangeBelowStart) {
    const ModuleRecord rec = place(kBassd);
    cycle();
    set_input(rec, 6, 1);  // subtract the down step, 7
    EXPECT_EQ(outputs_over_edges(rec, 5), (std::vector<int>{0x18, 0x11, 0x0A, 0x18, 0x11}));
}

TEST_F(Bassd, StartBelowTheRangeWrapsAndStaysAtStart) {
    const ModuleRecord rec = place(kBassd);
    cycle();
    // 8 minus the range of 10h goes below zero. With that wrapped limit even the first step, 8 + 5
    // = 0Dh, is refused, so each edge gives the start again.
    set_input(rec, 4, 8);
    set_input(rec, 5, 0x10);
    EXPECT_EQ(outputs_over_edges(rec, 4), (std::vector<int>{8, 8, 8, 8}));
}

TEST_F(Bassd, ResetTakesEffectAtTheNextClockEdgeThatIsNotHeld) {
    const ModuleRecord rec = place(kBassd);
    cycle();
    EXPECT_EQ(outputs_over_edges(rec, 3), (std::vector<int>{0x18, 0x1D, 0x22}));
    // The reset is remembered and not acted on at once. The two held clock edges below neither
    // carry it out nor use it up, so the first free edge still returns to 18h.
    set_input(rec, 3, 1);  // reset edge
    cycle();
    EXPECT_EQ(rec.output(), 0x22) << "the reset waits for a clock edge";
    set_input(rec, 2, 1);  // Hold input
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x22);
    set_input(rec, 2, 0);
    globals.set_hold(kHoldHalt);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x22) << "the hold byte holds it too";
    globals.set_hold(0);
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x18);
    // The reset input is still 1 here, yet the walk moves on to 1Dh: one rise resets once, and a
    // steady level does not pin the line to its start.
    clock_edge(rec);
    EXPECT_EQ(rec.output(), 0x1D);
}

}  // namespace
}  // namespace zun
