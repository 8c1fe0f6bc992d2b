// Boxes of the stateless logic, test and arithmetic modules.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/logic_arithmetic_words.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// The general text for a plain operand, used from compar down to value, so keep it free of
// anything that holds for one module only. The display boxes have a constant of the same name in
// their own unnamed namespace; changing this one leaves theirs as it is.
constexpr const char* kValue = "Value input: any value";
// Closes the tables of sumit, mixit, scale and mask. The offset comes in after the scaling or
// masking, so it is not reduced itself: a sum of 40h at scale 80 gives 20h, and an offset of 10h
// makes that 30h. An offset of 00 changes nothing.
constexpr const char* kOffset = "Offset input: added to the current output";
// In lshift and rshift the mask acts after the shift, so its bits refer to the shifted value: 03h
// shifted left once is 06h, and a mask of 02 keeps 02h. In mask, maskl and maskr both operands
// carry this text, because AND is symmetric and either one can serve as the mask. A mask of 00
// clears every bit, so it has to be set before anything gets through.
constexpr const char* kAndMask = "AND mask (set 1, 2, 4, 8, etc. to isolate a bit; FF for no mask)";
// The percentages are the hex value over 256: 40h is 64/256 = 25%, and C0h is 192/256 = 75%. The
// highest setting, FFh, is 255/256 or about 99.6%, so a scaled input never passes at its full
// value. sumit applies one scale to the whole sum, while mixit has one for each of its three
// values.
constexpr const char* kScale = "Scale: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%";
// Marks the value rows of sumit and mixit. Five inputs of FFh add up to 4FBh, which doesn't fit in
// eight bits; with a wide sum the carry survives until the scale brings it down. At scale 20h that
// sum becomes 9Fh, whereas a sum cut to FBh beforehand would give only 1Fh.
constexpr const char* kSixteenBit = "Input: Added as 16 bit integers to avoid overflow";
// The same text stands on all seven compare rows, so the digit in the label is what the user
// matches with the output: a hit on compare3 gives 3, and no hit gives 0. When the U input is
// non-zero, an incoming 61h is compared as 41h, so the compare values for letters have to be the
// upper case codes.
constexpr const char* kCompareTo = "Value to compare against input";
// Both switch rows of bitsq share this text and the & label, and only and1 and and2 keep them
// apart. With FF held in one, the other alone decides whether the value or 0 comes out, which is
// what bitsp does with its single switch input.
constexpr const char* kSwitchAnd = "Switch AND input: switches if both AND inputs = non zero";
// Stands on the three inputs of plus and the first two of plusm. Zero is neutral in a sum, so
// inputs that aren't needed can stay at 00. The third input of plusm has its own text because it
// is taken away.
constexpr const char* kAdded = "Input to be added";
// The two factors of times. Unlike an adder input, an unused factor can't stay at 00, because the
// product would be 0; 01 is the neutral value. For example, 10h times 06h is 60h, and a divide
// input of 03 brings it to 20h, while a divide input of 00 leaves out the division.
constexpr const char* kMultiply = "Multiply input";
// Only for andl, whose neutral values differ by row: FF for an AND input, 00 for the XOR input.
// With 3Ch and 0Fh the AND gives 0Ch, and an XOR input of FF then turns it into F3h. With FF in
// one AND input and 00 in the XOR input, the other AND input passes unchanged.
constexpr const char* kAndDisable = "AND input (make one FF to disable AND function)";
// Names no direction because maskl and maskr share it; the label cell and the output text tell
// which way the bits go. Bits pushed out at one end come back at the other: as eight bits, 81h
// rotated once to the left is 03h and once to the right C0h, where a plain left shift would leave
// 02h.
constexpr const char* kRotate = "Rotate input: number of rotates to perform (wraps around)";
// For great and lessp, where the order of the operands decides the result and each needs a name.
// equal and nequal give the same answer either way round, so their rows use kValue.
constexpr const char* kValueA = "Value input \"a\"";
// The right-hand side of the comparison in great and lessp, in effect the threshold for a. Both
// tests are strict, so when a equals b each of them gives 0.
constexpr const char* kValueB = "Value input \"b\"";

// clang-format off
constexpr BoxRow kComparRows[] = {
    output(0x1B, "Output: input # of matched value, 0 if no match"),  // ←
    input(0x1A, ComparWord::value, kValue),                                           // →
    input('U', ComparWord::upper_case,
          "If nz, converts lower case input to upper case before compare"),
    input('1', ComparWord::compare1, kCompareTo),
    input('2', ComparWord::compare2, kCompareTo),
    input('3', ComparWord::compare3, kCompareTo),
    input('4', ComparWord::compare4, kCompareTo),
    input('5', ComparWord::compare5, kCompareTo),
    input('6', ComparWord::compare6, kCompareTo),
    input('7', ComparWord::compare7, kCompareTo),
};
// clang-format on

// clang-format off
constexpr BoxRow kLshiftRows[] = {
    output(0x1B, "Output: left shift of input, masked with AND after shift"),  // ←
    input(0x1A, LshiftWord::value, kValue),                                                    // →
    input(0xAE, LshiftWord::shift, "Shift input (range 0-7)"),                                 // «
    input('&', LshiftWord::mask, kAndMask),
};
// clang-format on

// clang-format off
constexpr BoxRow kRshiftRows[] = {
    output(0x1B, "Output: right shift of input, masked with AND after shift"),  // ←
    input(0x1A, RshiftWord::value, kValue),                                                     // →
    input(0xAF, RshiftWord::shift, "Shift input (range 0-7)"),                                  // »
    input('&', RshiftWord::mask, kAndMask),
};
// clang-format on

constexpr BoxRow kTwopwrRows[] = {
    output(0x1B, "Output (2 raised to the power of the value input)"),  // ←
    input('^', TwopwrWord::value, "Value input (values > 7 start again at 0)"),
};

// clang-format off
constexpr BoxRow kBitspRows[] = {
    output('=', "Output (either 0 or the Value input)"),
    input(0x1D, BitspWord::select,
          "Switch value: if not zero, the value input is used as output"),  // ↔
    input(0x1A, BitspWord::value, "Value input: output if the switch value is not zero"),  // →
};
// clang-format on

// clang-format off
constexpr BoxRow kBitsqRows[] = {
    output('=', "Output (0 or an unmodified copy of the value input)"),
    input('&', BitsqWord::and1, kSwitchAnd),
    input('&', BitsqWord::and2, kSwitchAnd),
    input(0x1A, BitsqWord::value, "Value input: output if AND of two input is not zero"),  // →
};
// clang-format on

constexpr BoxRow kMinuspRows[] = {
    output('=', "Output (1 if value is greater than 7F (127 decimal); else 0)"),
    input(0x1A, MinuspWord::value, kValue),  // →
};

// clang-format off
constexpr BoxRow kTruepRows[] = {
    output('=', "Output (1 if the value is not 0; else 0)"),
    input(0x1A, TruepWord::value, kValue),  // →
};
// clang-format on

// clang-format off
constexpr BoxRow kZeropRows[] = {
    output('=', "Output (1 if the Value input is zero; else 0)"),
    input(0x1A, ZeropWord::value, kValue),  // →
};
// clang-format on

// clang-format off
constexpr BoxRow kRangepRows[] = {
    output('=', "Output (1 if value input is within Max to Min limits; else 0)"),
    input(0x1A, RangepWord::value, kValue),                                        // →
    input(0x18, RangepWord::max, "Max input (upper limit of test, inclusive)"),  // ↑
    input(0x19, RangepWord::min, "Min input (lower limit of test, inclusive)"),  // ↓
};
// clang-format on

constexpr BoxRow kGreatRows[] = {
    output('=', "Output (1 if the \"a\" value input is greater than \"b\"; else 0)"),
    input('a', GreatWord::a, kValueA),
    input('b', GreatWord::b, kValueB),
};

// Mirrors kGreatRows with the test turned round: a of 05 and b of 08 give 1 here and 0 in great.
// Feeding the two inputs of great the other way round has the same effect as this module. The rows
// still need LesspWord, since each table names the words of its own module.
constexpr BoxRow kLesspRows[] = {
    output('=', "Output (1 if the \"a\" value input is less than \"b\"; else 0)"),
    input('a', LesspWord::a, kValueA),
    input('b', LesspWord::b, kValueB),
};

// clang-format off
constexpr BoxRow kEqualRows[] = {
    output('=', "Output (1 if the Value inputs are equal; else 0)"),
    input(0x1A, EqualWord::a, kValue),  // →
    input(0x1A, EqualWord::b, kValue),  // →
};
// clang-format on

constexpr BoxRow kNequalRows[] = {
    output('=', "Output (1 if the Value inputs are different; else 0)"),
    input(0x1A, NequalWord::a, kValue),  // →
    input(0x1A, NequalWord::b, kValue),  // →
};

// clang-format off
constexpr BoxRow kLimitRows[] = {
    output(0x1B, "Output: value input if within limits, else upper or lower limit"),  // ←
    input(0x1A, LimitWord::value, kValue),  // →
    input(0x18, LimitWord::upper, "Upper limit: output will not go higher than this value"),  // ↑
    input(0x19, LimitWord::lower, "Lower limit: output will not go lower than this value"),  // ↓
};
// clang-format on

// clang-format off
constexpr BoxRow kSumitRows[] = {
    output(0x1B, "Output: Sum of value inputs, reduced by scale input, offset added"),  // ←
    input(0x1A, SumitWord::value1, kSixteenBit),  // →
    input(0x1A, SumitWord::value2, kSixteenBit),  // →
    input(0x1A, SumitWord::value3, kSixteenBit),  // →
    input(0x1A, SumitWord::value4, kSixteenBit),  // →
    input(0x1A, SumitWord::value5, kSixteenBit),  // →
    input('%', SumitWord::scale, kScale),
    input('+', SumitWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kMixitRows[] = {
    output(0x1B, "Output: Sum of value inputs, reduced by scale inputs, ofst added"),  // ←
    input(0x1A, MixitWord::value1, kSixteenBit),  // →
    input('%', MixitWord::scale1, kScale),
    input(0x1A, MixitWord::value2, kSixteenBit),  // →
    input('%', MixitWord::scale2, kScale),
    input(0x1A, MixitWord::value3, kSixteenBit),  // →
    input('%', MixitWord::scale3, kScale),
    input('+', MixitWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kScaleRows[] = {
    output(0x1B, "Output: scaled input plus offset"),  // ←
    input(0x1A, ScaleWord::value, kValue),                            // →
    input('%', ScaleWord::scale, kScale),
    input('+', ScaleWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kMaxfRows[] = {
    output(0x1B, "Output: unmodified copy of the greater of the two value inputs"),  // ←
    input(0x1A, MaxfWord::a, kValue),                                                          // →
    input(0x1A, MaxfWord::b, kValue),                                                          // →
};
// clang-format on

// clang-format off
constexpr BoxRow kMinfRows[] = {
    output(0x1B, "Output: unmodified copy of the lesser of the two value inputs"),  // ←
    input(0x1A, MinfWord::a, kValue),                                                         // →
    input(0x1A, MinfWord::b, kValue),                                                         // →
};
// clang-format on

constexpr BoxRow kPlusRows[] = {
    output(0x1B, "Output (the sum of the three + inputs)"),  // ←
    input('+', PlusWord::a, kAdded),
    input('+', PlusWord::b, kAdded),
    input('+', PlusWord::c, kAdded),
};

// Both added rows look alike on screen, and only their PlusmWord enumerators separate them. The
// minus label and its own text set the third row apart, since swapping it with an added one
// changes the result: 20h + 10h - 05h is 2Bh, but 20h + 05h - 10h is 15h.
constexpr BoxRow kPlusmRows[] = {
    output(0x1B, "Output: sum of the two + inputs minus the - input"),  // ←
    input('+', PlusmWord::a, kAdded),
    input('+', PlusmWord::b, kAdded),
    input('-', PlusmWord::subtracted, "Input to be subtracted"),
};

// clang-format off
constexpr BoxRow kPlusnRows[] = {
    output(0x1B, "Output: copy of input OR'd with 80 hex when switch input is nz"),  // ←
    input(0x1A, PlusnWord::value, kValue),  // →
    input(0xF1, PlusnWord::select,
          "Switch input: nz OR's value input with 80 hex (128 decimal)"),  // ±
};
// clang-format on

// clang-format off
constexpr BoxRow kTimesRows[] = {
    output(0x1B, "Output: product of the two * inputs divided by the divide input"),  // ←
    input('*', TimesWord::factor1, kMultiply),
    input('*', TimesWord::factor2, kMultiply),
    input(0xF6, TimesWord::divisor, "Divide input:  0 disables."),  // ÷
};
// clang-format on

// clang-format off
constexpr BoxRow kModuloRows[] = {
    output(0x1B, "Output (remainder of division of the num input by the div input)"),  // ←
    input(0x1A, ModuloWord::numerator, "Numerator input"),  // →
    input('/', ModuloWord::divisor, "Divisor input"),
};
// clang-format on

constexpr BoxRow kAndlRows[] = {
    output(0x1B, "Output (logical AND of the first two inputs XORd with the third)"),  // ←
    input('&', AndlWord::and1, kAndDisable),
    input('&', AndlWord::and2, kAndDisable),
    input('x', AndlWord::xor_value, "XOR input (make 0 to disable XOR function)"),
};

// The AND comes first and the offset second, and that order shows in the result: 3Ch and 0Fh give
// 0Ch, and an offset of 10h makes it 1Ch. Adding the offset to 3Ch before the AND would give 0Ch
// instead. The offset can therefore set bits that the mask has cleared.
constexpr BoxRow kMaskRows[] = {
    output(0x1B, "Output: logical AND of inputs added to the Offset"),  // ←
    input('&', MaskWord::and1, kAndMask),
    input('&', MaskWord::and2, kAndMask),
    input('+', MaskWord::offset, kOffset),
};

// clang-format off
constexpr BoxRow kMasklRows[] = {
    output(0x1B, "Output: the two AND inputs rotated left after ANDing"),  // ←
    input('&', MasklWord::and1, kAndMask),
    input('&', MasklWord::and2, kAndMask),
    input(0xAE, MasklWord::rotate, kRotate),  // «
};
// clang-format on

// clang-format off
constexpr BoxRow kMaskrRows[] = {
    output(0x1B, "Output: the two AND inputs rotated right after ANDing"),  // ←
    input('&', MaskrWord::and1, kAndMask),
    input('&', MaskrWord::and2, kAndMask),
    input(0xAF, MaskrWord::rotate, kRotate),  // »
};
// clang-format on

constexpr BoxRow kNotlRows[] = {
    output(0x1B, "Output (logical NOT followed by a logical AND operation)"),  // ←
    input(0xED, NotlWord::inverted,
          "NOT input (this is usually the input: it will be \"inverted\")"),  // φ
    input('&', NotlWord::mask, "AND input (use FF to disable the AND function)"),
};

// clang-format off
constexpr BoxRow kNegateRows[] = {
    output(0x1B, "Output (value equivalent to having its sign reversed)"),  // ←
    input(0x1A, NegateWord::value, kValue),                                                 // →
};
// clang-format on

// clang-format off
constexpr BoxRow kOrlRows[] = {
    output(0x1B, "Output: logical OR of the three inputs"),  // ←
    input(0x1A, OrlWord::a, "OR input"),                              // →
    input(0x1A, OrlWord::b, "OR input"),                              // →
    input(0x1A, OrlWord::c, "OR input"),                              // →
};
// clang-format on

// clang-format off
constexpr BoxRow kValueRows[] = {
    output(0x1B, "Output: exact copy of the input"),  // ←
    input(0x1A, ValueWord::value, kValue),                           // →
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"compar", 0xF0, Slot::compar, 9, kFrameColon,  // ≡
     "compar: Compare input with up to 7 values", kComparRows},
    {"lshift", 0xAE, Slot::lshift, 3, kFrameColon,  // «
     "lshift: left shift with AND - each shift multiplies by 2", kLshiftRows},
    {"rshift", 0xAF, Slot::rshift, 3, kFrameColon,  // »
     "rshift: right shift with AND - each shift divides by 2", kRshiftRows},
    {"twopwr", '^', Slot::twopwr, 1, kFrameColon,
     "twopwr: raises an input to the power of two", kTwopwrRows},
    {"bitsp", 0xC2, Slot::bitsp, 2, kFrameDiamond,  // ┬
     "bitsp: toggle switch: copy of input or 0, switched by non-zero or 0", kBitspRows},
    {"bitsq", 0xD1, Slot::bitsq, 3, kFrameDiamond,  // ╤
     "bitsq: toggle switch with AND: value or 0, switched by AND", kBitsqRows},
    {"minusp", 0xA4, Slot::minusp, 1, kFrameDiamond,  // ñ
     "minusp: true if input is greater than 7F hex (127 decimal)", kMinuspRows},
    {"truep", '"', Slot::truep, 1, kFrameDiamond,
     "truep: true if input is non-zero, false if input is zero", kTruepRows},
    {"zerop", 0x07, Slot::zerop, 1, kFrameDiamond,  // •
     "zerop: true (1) if input is zero, otherwise false (0)", kZeropRows},
    {"rangep", 0xCA, Slot::rangep, 3, kFrameDiamond,  // ╩
     "rangep: test for a value or input between two values", kRangepRows},
    {"great", '>', Slot::great, 2, kFrameDiamond,
     "great: true if \"a\" input is greater than \"b\" input", kGreatRows},
    {"lessp", '<', Slot::lessp, 2, kFrameDiamond,
     "lessp: less than?- true if input \"a\" is less than input \"b\"", kLesspRows},
    {"equal", '=', Slot::equal, 2, kFrameDiamond,
     "equal: true if two inputs are equal, otherwise false", kEqualRows},
    {"nequal", 0xA7, Slot::nequal, 2, kFrameDiamond,  // º
     "nequal: true if two inputs are not equal, otherwise false", kNequalRows},
    {"limit", 0x17, Slot::limit, 3, kFrameColon,  // ↨
     "limit: Force a value to stay within upper and lower limits", kLimitRows},
    {"sumit", 0xE4, Slot::sumit, 7, kFrameColon,  // Σ
     "sumit: Sum of the 5 value inputs, scaled and offset", kSumitRows},
    {"mixit", 0xEE, Slot::mixit, 7, kFrameColon,  // ε
     "mixit: Sum of scaled inputs, with offset", kMixitRows},
    {"scale", '%', Slot::scale, 3, kFrameColon,
     "scale: scale by hex percentage (e.g., 40=25@@), plus an offset", kScaleRows},
    {"maxf", 0x18, Slot::maxf, 2, kFrameColon,  // ↑
     "maxf: Maximum of two values", kMaxfRows},
    {"minf", 0x19, Slot::minf, 2, kFrameColon,  // ↓
     "minf: Minimum of two values", kMinfRows},
    {"plus", '+', Slot::plus, 3, kFrameColon,
     "plus: adds up to three inputs", kPlusRows},
    {"plusm", '-', Slot::plusm, 3, kFrameColon,
     "plusm: adds two inputs, subtracts one input", kPlusmRows},
    {"plusn", 0xF1, Slot::plusn, 2, kFrameDiamond,  // ±
     "plusn: Switch to logical OR input value with 80 hex", kPlusnRows},
    {"times", '*', Slot::times, 3, kFrameColon,
     "times: multiply/divide-two inputs multiplied, division by another", kTimesRows},
    {"modulo", '/', Slot::modulo, 2, kFrameColon,
     "modulo: remainder after a division", kModuloRows},
    {"andl", '&', Slot::andl, 3, kFrameColon,
     "andl: two logical AND inputs and one XOR input", kAndlRows},
    {"mask", 0x91, Slot::mask, 3, kFrameColon,  // æ
     "mask: two logical AND inputs, added to a third input", kMaskRows},
    {"maskl", 0xA9, Slot::maskl, 3, kFrameColon,  // ⌐
     "maskl: mask and left rotate - two ANDs w/ result rotated left", kMasklRows},
    {"maskr", 0xAA, Slot::maskr, 3, kFrameColon,  // ¬
     "maskr: mask and right rotate - two ANDs w/ result rotated right", kMaskrRows},
    {"notl", 0xED, Slot::notl, 2, kFrameColon,  // φ
     "notl: NOT AND - inverts bits w/ mask", kNotlRows},
    {"negate", 0xA5, Slot::negate, 1, kFrameColon,  // Ñ
     "negate: twos complement (minus) of input", kNegateRows},
    {"orl", '|', Slot::orl, 3, kFrameColon,
     "orl: logical OR of three inputs", kOrlRows},
    {"value", '#', Slot::value, 1, kFrameColon,
     "value: echos the unmodifed input to the output", kValueRows},
};
// clang-format on

}  // namespace

// Hands out a view of the constant table, so nothing is copied and the view can be kept for the
// whole run. In every entry here the number after the slot equals the count of input rows, for
// example 7 for sumit with five values, a scale and an offset. A row added to or taken from a
// table therefore also changes the number in its entry. The output row isn't counted.
std::span<const ModuleBox> logic_arithmetic_boxes() { return kBoxes; }

}  // namespace zun
