// The stateless logic and arithmetic modules through the cycle runner: each type's output for
// tables of constant inputs (wrap-arounds, limits the wrong way round, divisors of 0, shifts and
// rotations past 7), the header lamps, self-wiring, and that the hold byte changes nothing.

#include <set>
#include <utility>
#include <vector>

#include "shared/endings.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Checks calculation modules by feeding constants into numbered input words, running a cycle and
// comparing the output byte. The table tests build a new program for each row, so no row can
// depend on an earlier one. The fixture tests keep one program alive instead, because lamps going
// out, skipped redraws, feedback and calculation order only show across several cycles or modules.
// A separate check compares the set of bound handler slots with the slots that the module type
// table gives for the codes listed here.
constexpr uint8_t kCompar = 0xF0, kLshift = 0xAE, kRshift = 0xAF, kTwopwr = 0x5E, kBitsp = 0xC2;
constexpr uint8_t kBitsq = 0xD1, kMinusp = 0xA4, kTruep = 0x22, kZerop = 0x07, kRangep = 0xCA;
constexpr uint8_t kGreat = 0x3E, kLessp = 0x3C, kEqual = 0x3D, kNequal = 0xA7, kLimit = 0x17;
constexpr uint8_t kSumit = 0xE4, kMixit = 0xEE, kScale = 0x25, kMaxf = 0x18, kMinf = 0x19;
constexpr uint8_t kPlus = 0x2B, kPlusm = 0x2D, kPlusn = 0xF1, kTimes = 0x2A, kModulo = 0x2F;
constexpr uint8_t kAndl = 0x26, kMask = 0x91, kMaskl = 0xA9, kMaskr = 0xAA, kNotl = 0xED;
constexpr uint8_t kNegate = 0xA5, kOrl = 0x7C, kValue = 0x23;

// This list is compared with the bindings in both directions, so a type added to or removed from
// the family's handlers must be added or removed here too.
constexpr uint8_t kFamily[] = {kCompar, kLshift, kRshift, kTwopwr, kBitsp,  kBitsq, kMinusp, kTruep, kZerop,
                               kRangep, kGreat,  kLessp,  kEqual,  kNequal, kLimit, kSumit,  kMixit, kScale,
                               kMaxf,   kMinf,   kPlus,   kPlusm,  kPlusn,  kTimes, kModulo, kAndl,  kMask,
                               kMaskl,  kMaskr,  kNotl,   kNegate, kOrl,    kValue};

using Inputs = std::vector<std::pair<uint16_t, uint8_t>>;  // word, constant

// An input word that a case leaves out is not written and reads as 0, which several cases rely on,
// such as lshift with no mask or times with no divisor.
struct Case {
    const char* name;
    uint8_t code;
    Inputs inputs;
    int output;
};

class LogicArithmetic : public test::ModuleProgramTest {
protected:
    LogicArithmetic() : ModuleProgramTest({.families = {logic_arithmetic_handlers()}}) {}
    ModuleRecord place_with(uint8_t code, const Inputs& inputs) {
        const ModuleRecord rec = place(code);
        // Inputs are written in list order, so a later entry for the same word replaces an earlier
        // one.
        for (auto [k, v] : inputs) set_input(rec, k, v);
        return rec;
    }
};

// Each case on a fresh program, one cycle.
void expect_outputs(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program per case keeps the modules and outputs of earlier rows out of this one,
        // and the trace names the row that failed.
        test::ModuleProgram m({.families = {logic_arithmetic_handlers()}});
        const ModuleRecord rec = m.place(c.code);
        for (auto [k, v] : c.inputs) m.set_input(rec, k, v);
        m.cycle();
        EXPECT_EQ(rec.output(), c.output);
    }
}

TEST(LogicArithmeticFamily, BindsTheCalculationSlotOfEveryType) {
    std::set<int> expected;
    // Codes are resolved through the type table to their slots; a set is enough, since types
    // sharing a slot need just one binding.
    for (uint8_t code : kFamily) expected.insert(module_type(entry_of_code(code))->calc_slot);
    std::set<int> bound;
    for (const CalcBinding& b : logic_arithmetic_handlers().calc) {
        EXPECT_NE(b.handler, nullptr);
        const int slot = slot_index(b.slot);
        // insert() reports false in second when the slot is already present, which exposes a
        // double binding that the set comparison below would hide.
        EXPECT_TRUE(bound.insert(slot).second) << "slot " << slot << " bound twice";
    }
    // Equality catches both a type left without a handler and a handler bound to a slot outside
    // the family.
    EXPECT_EQ(bound, expected);
    EXPECT_TRUE(logic_arithmetic_handlers().click.empty());
}

// Each test yields exactly 1 or 0. The comparisons are unsigned: 80h is greater than 7Fh, while as
// signed bytes it would be -128 and smaller.
TEST(LogicArithmeticFamily, Tests) {
    // rangep takes the value, the maximum and the minimum in words 1 to 3, with both limits
    // included. Value must be <= max and >= min at once, so with max 20h and min 30h nothing
    // passes, not even a value equal to one of the limits.
    expect_outputs({
        {"truep 0", kTruep, {{1, 0x00}}, 0},
        {"truep FF", kTruep, {{1, 0xFF}}, 1},
        {"zerop 0", kZerop, {{1, 0x00}}, 1},
        {"zerop 5", kZerop, {{1, 0x05}}, 0},
        {"minusp 7F", kMinusp, {{1, 0x7F}}, 0},
        {"minusp 80", kMinusp, {{1, 0x80}}, 1},
        {"rangep at max", kRangep, {{1, 0x20}, {2, 0x20}, {3, 0x10}}, 1},
        {"rangep at min", kRangep, {{1, 0x10}, {2, 0x20}, {3, 0x10}}, 1},
        {"rangep above", kRangep, {{1, 0x21}, {2, 0x20}, {3, 0x10}}, 0},
        {"rangep below", kRangep, {{1, 0x0F}, {2, 0x20}, {3, 0x10}}, 0},
        {"rangep min > max, value at max", kRangep, {{1, 0x20}, {2, 0x20}, {3, 0x30}}, 0},
        {"rangep min > max, value between", kRangep, {{1, 0x25}, {2, 0x20}, {3, 0x30}}, 0},
        {"rangep min > max, value at min", kRangep, {{1, 0x30}, {2, 0x20}, {3, 0x30}}, 0},
        {"great unsigned", kGreat, {{1, 0x80}, {2, 0x7F}}, 1},
        {"great equal", kGreat, {{1, 0x44}, {2, 0x44}}, 0},
        {"lessp unsigned", kLessp, {{1, 0x7F}, {2, 0x80}}, 1},
        {"lessp equal", kLessp, {{1, 0x44}, {2, 0x44}}, 0},
        {"equal", kEqual, {{1, 0x33}, {2, 0x33}}, 1},
        {"equal differs", kEqual, {{1, 0x33}, {2, 0x34}}, 0},
        {"nequal", kNequal, {{1, 0x33}, {2, 0x33}}, 0},
        {"nequal differs", kNequal, {{1, 0x33}, {2, 0x34}}, 1},
    });
}

// The output is the number, 1 to 7, of the first compare value equal to word 1, or 0 for no match.
// Compare values start at word 3, so a match in word 6 gives 4. A non-zero word 2 converts word 1
// to upper case before comparing, but leaves the compare values as they are.
TEST(LogicArithmeticFamily, Compar) {
    const auto fill = [](Inputs in) {  // compare values 1-7 default to 10h-16h, none a letter
        Inputs all{{3, 0x10}, {4, 0x11}, {5, 0x12}, {6, 0x13}, {7, 0x14}, {8, 0x15}, {9, 0x16}};
        // The defaults keep unused compare values from matching by accident; the case's own inputs
        // follow, so they win where both name a word.
        all.insert(all.end(), in.begin(), in.end());
        return all;
    };
    // The conversion takes 20h off 61h to 7Ah only. The characters just outside are tried against
    // what the subtraction would give, 7Bh against 5Bh and 60h against 40h, and must not match.
    // The last case skips the defaults on purpose: value 0 then equals the unset first compare
    // value and gives 1.
    expect_outputs({
        {"a upper-cased matches A at 4", kCompar, fill({{1, 0x61}, {2, 1}, {6, 0x41}}), 4},
        {"a without the switch misses A", kCompar, fill({{1, 0x61}, {6, 0x41}}), 0},
        {"a without the switch matches a", kCompar, fill({{1, 0x61}, {8, 0x61}}), 6},
        {"compare values stay lower case", kCompar, fill({{1, 0x61}, {2, 1}, {3, 0x61}}), 0},
        {"z is converted", kCompar, fill({{1, 0x7A}, {2, 1}, {9, 0x5A}}), 7},
        {"{ is no letter", kCompar, fill({{1, 0x7B}, {2, 1}, {3, 0x5B}}), 0},
        {"` is no letter", kCompar, fill({{1, 0x60}, {2, 1}, {3, 0x40}}), 0},
        {"upper case left alone", kCompar, fill({{1, 0x41}, {2, 1}, {4, 0x41}}), 2},
        {"two equal values: the lower number", kCompar, fill({{1, 0x99}, {5, 0x99}, {8, 0x99}}), 3},
        {"no match", kCompar, fill({{1, 0x99}}), 0},
        {"unset compare values are 0", kCompar, {{1, 0x00}}, 1},
    });
}

// Shift and rotation counts use their low three bits, so 8 acts as 0, 9 as 1 and 15 as 7. maskl
// and maskr apply the mask first and then rotate: 81h with mask 80h is 80h, and rotated left by 3
// it is 04h. lshift and rshift work the other way round, shifting first and masking last: 0Fh << 4
// is F0h, and with mask 30h that leaves 30h.
TEST(LogicArithmeticFamily, SwitchesAndBitOperations) {
    // bitsp passes word 2 when word 1 is non-zero; bitsq needs a bit common to words 1 and 2
    // before it passes word 3. In andl the third word is an XOR on the result: F0h and 3Ch give
    // 30h, and with FFh that is CFh. In mask it is added: 30h + 05h is 35h.
    expect_outputs({
        {"bitsp off", kBitsp, {{1, 0x00}, {2, 0x77}}, 0},
        {"bitsp on", kBitsp, {{1, 0x80}, {2, 0x77}}, 0x77},
        {"bitsq switches without a common bit", kBitsq, {{1, 0x01}, {2, 0x02}, {3, 0x77}}, 0},
        {"bitsq switches with a common bit", kBitsq, {{1, 0x03}, {2, 0x02}, {3, 0x77}}, 0x77},
        {"plusn off", kPlusn, {{1, 0x05}, {2, 0x00}}, 0x05},
        {"plusn on", kPlusn, {{1, 0x05}, {2, 0x01}}, 0x85},
        {"plusn off keeps bit 7", kPlusn, {{1, 0x85}, {2, 0x00}}, 0x85},
        {"andl", kAndl, {{1, 0xF0}, {2, 0x3C}, {3, 0xFF}}, 0xCF},
        {"andl without XOR", kAndl, {{1, 0xF0}, {2, 0x3C}}, 0x30},
        {"orl", kOrl, {{1, 0x01}, {2, 0x02}, {3, 0x84}}, 0x87},
        {"notl", kNotl, {{1, 0x0F}, {2, 0xFF}}, 0xF0},
        {"notl masked", kNotl, {{1, 0x0F}, {2, 0x30}}, 0x30},
        {"mask plus offset", kMask, {{1, 0xF0}, {2, 0x3C}, {3, 0x05}}, 0x35},
        {"mask offset wraps", kMask, {{1, 0xFF}, {2, 0xFF}, {3, 0x01}}, 0x00},
        {"maskl by 1", kMaskl, {{1, 0x81}, {2, 0xFF}, {3, 1}}, 0x03},
        {"maskl by 9 is by 1", kMaskl, {{1, 0x81}, {2, 0xFF}, {3, 9}}, 0x03},
        {"maskl by 8 is none", kMaskl, {{1, 0x81}, {2, 0xFF}, {3, 8}}, 0x81},
        {"maskl masks first", kMaskl, {{1, 0x81}, {2, 0x80}, {3, 3}}, 0x04},
        {"maskr by 1", kMaskr, {{1, 0x81}, {2, 0xFF}, {3, 1}}, 0xC0},
        {"maskr by 15 is by 7", kMaskr, {{1, 0x81}, {2, 0xFF}, {3, 15}}, 0x03},
        {"lshift drops bit 7", kLshift, {{1, 0x81}, {2, 1}, {3, 0xFF}}, 0x02},
        {"lshift by 8 is by 0", kLshift, {{1, 0x81}, {2, 8}, {3, 0xFF}}, 0x81},
        {"lshift by 0", kLshift, {{1, 0x81}, {2, 0}, {3, 0xFF}}, 0x81},
        {"lshift masks after the shift", kLshift, {{1, 0x0F}, {2, 4}, {3, 0x30}}, 0x30},
        {"lshift unset mask gives 0", kLshift, {{1, 0x0F}, {2, 1}}, 0x00},
        {"rshift", kRshift, {{1, 0x81}, {2, 1}, {3, 0xFF}}, 0x40},
        {"rshift by 12 is by 4, masked", kRshift, {{1, 0xF0}, {2, 12}, {3, 0x03}}, 0x03},
        {"twopwr 0", kTwopwr, {{1, 0}}, 0x01},
        {"twopwr 7", kTwopwr, {{1, 7}}, 0x80},
        {"twopwr 8 starts again", kTwopwr, {{1, 8}}, 0x01},
        {"twopwr FF", kTwopwr, {{1, 0xFF}}, 0x80},
    });
}

// Results keep their low byte. limit caps at the upper bound first and raises to the lower bound
// last, so with upper 20h and lower 30h every value ends at 30h: 25h becomes 20h, then 30h.
TEST(LogicArithmeticFamily, Arithmetic) {
    // scale multiplies, keeps the high byte of the product and then adds the offset: 80h x 80h is
    // 4000h, so 40h, and 40h + F0h wraps to 30h. times divides the full 16-bit product before
    // cutting it to a byte: 10h x 10h / 2 is 80h, where a product already cut to a byte would give
    // 0. modulo by 0 yields 0.
    expect_outputs({
        {"plus", kPlus, {{1, 0x10}, {2, 0x20}, {3, 0x30}}, 0x60},
        {"plus wraps", kPlus, {{1, 0xFF}, {2, 0x01}, {3, 0x01}}, 0x01},
        {"plusm", kPlusm, {{1, 0x10}, {2, 0x20}, {3, 0x05}}, 0x2B},
        {"plusm below 0 wraps", kPlusm, {{3, 0x01}}, 0xFF},
        {"negate 0", kNegate, {{1, 0x00}}, 0x00},
        {"negate 80", kNegate, {{1, 0x80}}, 0x80},
        {"negate 1", kNegate, {{1, 0x01}}, 0xFF},
        {"value", kValue, {{1, 0x5A}}, 0x5A},
        {"maxf unsigned", kMaxf, {{1, 0x7F}, {2, 0x80}}, 0x80},
        {"minf unsigned", kMinf, {{1, 0x7F}, {2, 0x80}}, 0x7F},
        {"limit above", kLimit, {{1, 0x25}, {2, 0x20}, {3, 0x10}}, 0x20},
        {"limit below", kLimit, {{1, 0x05}, {2, 0x20}, {3, 0x10}}, 0x10},
        {"limit within", kLimit, {{1, 0x15}, {2, 0x20}, {3, 0x10}}, 0x15},
        {"limit lower > upper, value 0", kLimit, {{1, 0x00}, {2, 0x20}, {3, 0x30}}, 0x30},
        {"limit lower > upper, value between", kLimit, {{1, 0x25}, {2, 0x20}, {3, 0x30}}, 0x30},
        {"limit lower > upper, value FF", kLimit, {{1, 0xFF}, {2, 0x20}, {3, 0x30}}, 0x30},
        {"modulo", kModulo, {{1, 0x17}, {2, 0x05}}, 0x03},
        {"modulo by a larger divisor", kModulo, {{1, 0x05}, {2, 0x17}}, 0x05},
        {"modulo by 0", kModulo, {{1, 0x17}, {2, 0x00}}, 0x00},
        {"scale a quarter", kScale, {{1, 0x80}, {2, 0x40}}, 0x20},
        {"scale FF", kScale, {{1, 0xFF}, {2, 0xFF}}, 0xFE},
        {"scale 0 leaves the offset", kScale, {{1, 0xFF}, {2, 0x00}, {3, 0x07}}, 0x07},
        {"scale offset wraps", kScale, {{1, 0x80}, {2, 0x80}, {3, 0xF0}}, 0x30},
        {"times no divisor", kTimes, {{1, 0x10}, {2, 0x10}}, 0x00},
        {"times divided by 2", kTimes, {{1, 0x10}, {2, 0x10}, {3, 2}}, 0x80},
        {"times divided by 1", kTimes, {{1, 0xFF}, {2, 0xFF}, {3, 1}}, 0x01},
        {"times divided by FF", kTimes, {{1, 0xFF}, {2, 0xFF}, {3, 0xFF}}, 0xFF},
        {"times quotient truncates", kTimes, {{1, 0x07}, {2, 0x03}, {3, 4}}, 0x05},
    });
}

// sumit adds words 1 to 5 before the single scale in word 6. mixit instead scales three pairs,
// words 1 and 2, 3 and 4, 5 and 6, and adds the three high bytes. Both add word 7 at the end, but
// in mixit an offset with bit 7 set forces the output to 0.
TEST(LogicArithmeticFamily, SumitAndMixit) {
    const Inputs five_ff{{1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}};
    const auto with = [](Inputs in, Inputs more) {
        in.insert(in.end(), more.begin(), more.end());
        return in;
    };
    const Inputs all_ff{{1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}};
    // Five times FFh is 4FBh; times FFh that is 4F605h, and dropping the low byte leaves 4F6h, so
    // F6h. A sum cut to FBh beforehand would have given FAh. For mixit, each FFh pair gives FEh,
    // and three of them make 2FAh, so FAh; adding 7Fh gives 179h, hence 79h. In the last row the
    // pairs give 40h, 3Fh and, for the unset scale, 0; the offset 1 brings them to 80h.
    expect_outputs({
        {"sumit keeps 16 bits before scaling", kSumit, with(five_ff, {{6, 0xFF}}), 0xF6},
        {"sumit offset wraps", kSumit, with(five_ff, {{6, 0xFF}, {7, 0x10}}), 0x06},
        {"sumit half",
         kSumit,
         {{1, 0x10}, {2, 0x10}, {3, 0x10}, {4, 0x10}, {5, 0x10}, {6, 0x80}, {7, 3}},
         0x2B},
        {"sumit scale 0 leaves the offset", kSumit, with(five_ff, {{7, 0x42}}), 0x42},
        {"mixit three FE", kMixit, all_ff, 0xFA},
        {"mixit offset 80 blanks", kMixit, with(all_ff, {{7, 0x80}}), 0x00},
        {"mixit offset FF blanks", kMixit, with(all_ff, {{7, 0xFF}}), 0x00},
        {"mixit offset 7F wraps", kMixit, with(all_ff, {{7, 0x7F}}), 0x79},
        {"mixit each input its own scale",
         kMixit,
         {{1, 0x80}, {2, 0x80}, {3, 0x40}, {4, 0xFF}, {5, 0xFF}, {7, 1}},
         0x80},
    });
}

// The lamp follows the output: non-zero for the tests and switches, bit 7 for plusn.
TEST_F(LogicArithmetic, HeaderLampsAndDigits) {
    struct Step {
        Inputs inputs;
        int output;
        bool lamp;
    };
    struct LampCase {
        const char* name;
        uint8_t code;
        std::vector<Step> steps;
    };
    // clang-format off
    const std::vector<LampCase> cases = {
        {"truep", kTruep, {{{{1, 5}}, 1, true}, {{{1, 0}}, 0, false}}},
        {"bitsp lights for its output, not its switch",
         kBitsp,
         {{{{1, 1}, {2, 0x30}}, 0x30, true}, {{{1, 1}, {2, 0}}, 0, false}}},
        {"plusn bit 7 with the switch off",
         kPlusn,
         {{{{1, 0x80}, {2, 0}}, 0x80, true}, {{{1, 0x05}, {2, 1}}, 0x85, true}, {{{1, 0x05}, {2, 0}}, 0x05, false}}},
        {"plusn non-zero below 80 stays dark", kPlusn, {{{{1, 0x7F}, {2, 0}}, 0x7F, false}}},
    };
    // clang-format on
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord rec = place(c.code);
        // Steps share one module, so a step expecting a dark lamp after a lit one proves that the
        // lamp is switched off and not merely left unlit.
        for (const Step& s : c.steps) {
            for (auto [k, v] : s.inputs) set_input(rec, k, v);
            cycle();
            EXPECT_EQ(rec.output(), s.output);
            // The module keeps a second copy of its output in aux, which has to move together with
            // it.
            EXPECT_EQ(rec.aux(), s.output);
            EXPECT_EQ(lit(rec, 0, 0), s.lamp);
            const char hex[] = "0123456789ABCDEF";
            // The two upper-case digits are built from the high and low half of the expected byte:
            // 85h gives "85".
            EXPECT_EQ(hex_at(rec, 2), std::string({hex[s.output >> 4], hex[s.output & 15]}));
        }
    }
}

TEST_F(LogicArithmetic, AnUnchangedOutputWritesNothing) {
    const ModuleRecord rec = place_with(kPlus, {{1, 0x12}});
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "12");
    // Overwrites the digits on screen with text no module would print, so a redraw in the next
    // cycle could not go unnoticed.
    put_text(rec, 2, "xx");
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "xx");
    // 12h + 1 changes the output, and that change is what brings the digits back over the marker
    // text.
    set_input(rec, 2, 1);
    cycle();
    EXPECT_EQ(hex_at(rec, 2), "13");
}

// plus wired to its own output reads its previous output: a counter that wraps.
TEST_F(LogicArithmetic, SelfWiredPlusCountsAndWraps) {
    const ModuleRecord rec = place_with(kPlus, {{2, 0x40}});
    wire(rec, 1, rec);
    // The first pass reads the initial output 0 and gives 40h. After C0h the sum is 100h, which
    // wraps to 00h, and the count starts over.
    EXPECT_EQ(outputs(rec, 5), (std::vector<int>{0x40, 0x80, 0xC0, 0x00, 0x40}));
}

// A chain sees this cycle's value from an earlier module and the last cycle's from a later one.
TEST_F(LogicArithmetic, WiredChainFollowsCalculationOrder) {
    // The source is placed before its reader and so is calculated first; the reader negates 21h to
    // DFh within the same cycle.
    const ModuleRecord source = place_with(kValue, {{1, 0x21}});
    const ModuleRecord early = place(kNegate);
    wire(early, 1, source);
    cycle();
    EXPECT_EQ(early.output(), 0xDF);

    // Here the reader is placed before its source. In the first cycle it still sees 0 and gives
    // 2^0 = 1; the 3 arrives one cycle later and gives 2^3 = 8.
    const ModuleRecord late_reader = place(kTwopwr);
    const ModuleRecord later_source = place_with(kValue, {{1, 3}});
    wire(late_reader, 1, later_source);
    cycle();
    EXPECT_EQ(late_reader.output(), 0x01) << "reads the later module's output of the last cycle";
    cycle();
    EXPECT_EQ(late_reader.output(), 0x08);
}

TEST_F(LogicArithmetic, TheHoldByteChangesNothing) {
    const ModuleRecord plus = place_with(kPlus, {{1, 0x10}, {2, 0x01}});
    const ModuleRecord truep = place_with(kTruep, {{1, 0x10}});
    // Hold is set before the first cycle, so the outputs cannot be left over from a pass without
    // it: 10h + 01h must still reach 11h, and truep must still give 1.
    globals.set_hold(kHoldSystem);
    cycle();
    EXPECT_EQ(plus.output(), 0x11);
    EXPECT_EQ(truep.output(), 1);
}

}  // namespace
}  // namespace zun
