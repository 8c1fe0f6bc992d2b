// The note-math modules through the cycle runner: wrap-arounds of the arithmetic, folding,
// sorting, quantising with and without a span, and deltat's one-pass interval pulses.

#include <utility>
#include <vector>

#include "shared/endings.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Checks byte arithmetic on notes: products, quotients, folding, sorting and quantising in a table
// of single passes, and interval detection over series of passes. The table modules need only
// their present inputs, so one cycle() is enough for a result. Deltat compares each value with the
// last one it kept, so its results depend on the order of the passes and on which of them were
// held.
constexpr uint8_t kSort = 0x1D, kDeltat = 0xA6, kMul12 = 0xF8, kDiv12 = 0xF6;
constexpr uint8_t kMod12 = 0xA2, kFold = 0xF4, kQuant = 0xFC;

class NoteMath : public test::ModuleProgramTest {
protected:
    NoteMath()
        : ModuleProgramTest(
              {.families = {note_math_handlers()}, .layout = {.row = 1, .column = 1, .column_step = 4}}) {}
};

// Inputs that a case doesn't list stay unset and count as 0; some quant cases depend on that for
// their candidates.
struct OutputCase {
    const char* name;
    uint8_t code;
    std::vector<std::pair<uint16_t, uint8_t>> inputs;  // word, constant
    int output;
};

// Results are cut to a byte: 16h * 12 = 108h gives 08h. Fold uses a span of 12 * (octaves + 1)
// with only the low four bits of the octave input: 14h is 20, which is 8 within 12 but stays 20
// within 24. FFh in 16 octaves is 255 - 192 = 3Fh, plus offset 2 = 41h. Sort counts upwards from
// index 0, keeps duplicates and uses two bits of the index, so 7 picks the fourth value.
TEST_F(NoteMath, OutputsOfOnePass) {
    // clang-format off
    const std::vector<OutputCase> cases = {
        {"mul12 of 0B", kMul12, {{1, 0x0B}}, 0x84},
        {"mul12 of 16 wraps", kMul12, {{1, 0x16}}, 0x08},
        {"mul12 offset added after the product", kMul12, {{1, 0x0A}, {2, 0x90}}, 0x08},
        {"div12 of FF", kDiv12, {{1, 0xFF}}, 0x15},
        {"div12 of 0B", kDiv12, {{1, 0x0B}}, 0x00},
        {"mod12 of FF", kMod12, {{1, 0xFF}}, 0x03},
        {"mod12 with offset wraps", kMod12, {{1, 0x0B}, {2, 0xF8}}, 0x03},
        {"fold 14 into one octave", kFold, {{1, 0x14}}, 0x08},
        {"fold octaves 11 acts as 1", kFold, {{1, 0x14}, {2, 0x11}}, 0x14},
        {"fold 7F into one octave", kFold, {{1, 0x7F}}, 0x07},
        {"fold FF into 16 octaves, offset", kFold, {{1, 0xFF}, {2, 0x0F}, {3, 0x02}}, 0x41},
        {"sort index 1", kSort, {{1, 1}, {2, 0x30}, {3, 0x10}, {4, 0x20}, {5, 0x10}}, 0x10},
        {"sort index 2", kSort, {{1, 2}, {2, 0x30}, {3, 0x10}, {4, 0x20}, {5, 0x10}}, 0x20},
        {"sort index 7 is 3", kSort, {{1, 7}, {2, 0x30}, {3, 0x10}, {4, 0x20}, {5, 0x10}}, 0x30},
        {"sort index 0, reversed", kSort, {{2, 0x40}, {3, 0x30}, {4, 0x20}, {5, 0x05}}, 0x05},
        {"quant in a span: the earlier of two ties", kQuant,
         {{1, 0x1A}, {2, 0x0C}, {3, 0x00}, {4, 0x04}, {5, 0x07}}, 0x18},
        {"quant circular distance", kQuant,
         {{1, 0x02}, {3, 0xFE}, {4, 0x08}, {5, 0x80}, {6, 0x80}, {7, 0x80}, {8, 0x80}, {9, 0x80},
          {10, 0x80}},
         0xFE},
        {"quant unwired candidates are 0", kQuant, {{1, 0x7E}, {3, 0x80}, {4, 0x81}}, 0x80},
        {"quant a later candidate strictly closer wins, later ties do not", kQuant,
         {{1, 0x43}, {2, 0x0C}, {3, 0x00}, {4, 0x04}, {5, 0x06}, {6, 0x08}, {7, 0x08}, {8, 0x08},
          {9, 0x08}, {10, 0x08}},
         0x42},
        {"quant span base wraps", kQuant,
         {{1, 0xFF}, {2, 0x10}, {3, 0x00}, {4, 0x12}, {5, 0x12}, {6, 0x12}, {7, 0x12}, {8, 0x12},
          {9, 0x12}, {10, 0x12}},
         0x02},
    };
    // clang-format on
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(c.code);
        for (auto [k, v] : c.inputs) set_input(rec, k, v);
        cycle();
        // For the first quant case 1Ah is 26: span 12 puts the base at 24 with 2 left over,
        // candidates 0 and 4 are both 2 away, and the earlier gives 18h. With span 0 the distance
        // goes round the byte, so FEh is 4 away from 02h and beats 08h, which is 6 away.
        EXPECT_EQ(rec.output(), c.output);
        if (c.output != 0) {
            EXPECT_EQ(hex_at(rec, 2), std::string(hex_pair(uint8_t(c.output)).data(), 2));
        }
    }
}

// The source is placed first and so has run when the second module reads it; one pass carries the
// value through both. 3Dh is 61, 61 / 12 = 5, and 5 * 12 = 60 = 3Ch.
TEST_F(NoteMath, FollowsAWiredSourceInTheSamePass) {
    const ModuleRecord octave = place(kDiv12);
    const ModuleRecord back = place(kMul12);
    wire(back, 1, octave);
    set_input(octave, 1, 0x3D);
    cycle();
    EXPECT_EQ(back.output(), 0x3C);
}

class Deltat : public NoteMath {
protected:
    // Delta is 3 on input 2. The two passes leave 40h as the last value with no pulse pending,
    // which is the start the expected series count from.
    Deltat() : rec(place(kDeltat)) {
        set_input(rec, 2, 3);
        value(0x40);
        cycles(2);
    }
    void value(uint8_t v) { set_input(rec, 4, v); }
    // The output after each pass with these values.
    std::vector<int> over(const std::vector<uint8_t>& values) {
        std::vector<int> seen;
        for (uint8_t v : values) {
            value(v);
            cycle();
            seen.push_back(rec.output());
        }
        return seen;
    }
    ModuleRecord rec;
};

// The direction doesn't matter: 40h to 43h and back both match, while steps of 4 and 2 do not. The
// second series goes on from 42h, and 3Fh is 3 below it.
TEST_F(Deltat, PulsesOnceForAChangeOfExactlyDelta) {
    EXPECT_EQ(rec.output(), 0) << "the first pass from 0 to 40 is no match, nor is staying";
    EXPECT_EQ(over({0x43, 0x43, 0x40, 0x40, 0x44, 0x44, 0x42}), (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(over({0x3F}), (std::vector<int>{1}));
}

// The pass after a pulse returns the output to 0 even though 43h to 46h matches. The last value
// still moves to 46h, otherwise 49h would be 6 away and give no second pulse.
TEST_F(Deltat, ASecondMatchOnTheNextPassIsLost) {
    EXPECT_EQ(over({0x43, 0x46, 0x49, 0x49}), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(Deltat, NormalisedComparesPitchClasses) {
    // The kept value 40h is class 4, so the first step to 0Ah is 6 and gives no pulse.
    set_input(rec, 2, 9);
    set_input(rec, 3, 1);
    EXPECT_EQ(over({0x0A, 0x01, 0x0D, 0x16}), (std::vector<int>{0, 1, 0, 1}))
        << "0A to 01 is 9 down; 01 to 0D is the same class; 0D to 16 is 9 up";
}

TEST_F(Deltat, HeldOrDeltaZeroTheLastValueStays) {
    set_input(rec, 1, 1);
    EXPECT_EQ(over({0x43, 0x46}), (std::vector<int>{0, 0}));
    set_input(rec, 1, 0);
    EXPECT_EQ(over({0x43}), (std::vector<int>{1})) << "compared with 40, the value before the hold";

    globals.set_hold(kHoldHalt);
    EXPECT_EQ(over({0x46, 0x49}), (std::vector<int>{0, 0}));
    globals.set_hold(0);
    // With delta 0 the values 4Ch and 4Fh are ignored and 43h stays the last value. The following
    // 46h is then 3 away; measured from 4Fh it would be 9 and give nothing.
    set_input(rec, 2, 0);
    EXPECT_EQ(over({0x4C, 0x4F}), (std::vector<int>{0, 0}));
    set_input(rec, 2, 3);
    EXPECT_EQ(over({0x46}), (std::vector<int>{1})) << "compared with 43";
    // The low byte of the spare word is where the last value is kept between passes.
    EXPECT_EQ(rec.spare_word() & 0xFF, 0x46);
}

}  // namespace
}  // namespace zun
