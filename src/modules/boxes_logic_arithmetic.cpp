// Boxes of the stateless logic, test and arithmetic modules.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;

constexpr const char* kValue = "Value input: any value";
constexpr const char* kOffset = "Offset input: added to the current output";
constexpr const char* kAndMask =
    "AND mask (set 1, 2, 4, 8, etc. to isolate a bit; FF for no mask)";
constexpr const char* kScale =
    "Scale: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%";
constexpr const char* kSixteenBit = "Input: Added as 16 bit integers to avoid overflow";
constexpr const char* kCompareTo = "Value to compare against input";
constexpr const char* kSwitchAnd = "Switch AND input: switches if both AND inputs = non zero";
constexpr const char* kAdded = "Input to be added";
constexpr const char* kMultiply = "Multiply input";
constexpr const char* kAndDisable = "AND input (make one FF to disable AND function)";
constexpr const char* kRotate = "Rotate input: number of rotates to perform (wraps around)";
constexpr const char* kValueA = "Value input \"a\"";
constexpr const char* kValueB = "Value input \"b\"";

constexpr BoxRow kComparRows[] = {
    output(0x1B, "Output: input # of matched value, 0 if no match"),  // ←
    input(0x1A, 1, kValue),                                           // →
    input('U', 2, "If nz, converts lower case input to upper case before compare"),
    input('1', 3, kCompareTo),
    input('2', 4, kCompareTo),
    input('3', 5, kCompareTo),
    input('4', 6, kCompareTo),
    input('5', 7, kCompareTo),
    input('6', 8, kCompareTo),
    input('7', 9, kCompareTo),
};

constexpr BoxRow kLshiftRows[] = {
    output(0x1B, "Output: left shift of input, masked with AND after shift"),  // ←
    input(0x1A, 1, kValue),                                                    // →
    input(0xAE, 2, "Shift input (range 0-7)"),                                 // «
    input('&', 3, kAndMask),
};

constexpr BoxRow kRshiftRows[] = {
    output(0x1B, "Output: right shift of input, masked with AND after shift"),  // ←
    input(0x1A, 1, kValue),                                                     // →
    input(0xAF, 2, "Shift input (range 0-7)"),                                  // »
    input('&', 3, kAndMask),
};

constexpr BoxRow kTwopwrRows[] = {
    output(0x1B, "Output (2 raised to the power of the value input)"),  // ←
    input('^', 1, "Value input (values > 7 start again at 0)"),
};

constexpr BoxRow kBitspRows[] = {
    output('=', "Output (either 0 or the Value input)"),
    input(0x1D, 1, "Switch value: if not zero, the value input is used as output"),  // ↔
    input(0x1A, 2, "Value input: output if the switch value is not zero"),           // →
};

constexpr BoxRow kBitsqRows[] = {
    output('=', "Output (0 or an unmodified copy of the value input)"),
    input('&', 1, kSwitchAnd),
    input('&', 2, kSwitchAnd),
    input(0x1A, 3, "Value input: output if AND of two input is not zero"),  // →
};

constexpr BoxRow kMinuspRows[] = {
    output('=', "Output (1 if value is greater than 7F (127 decimal); else 0)"),
    input(0x1A, 1, kValue),  // →
};

constexpr BoxRow kTruepRows[] = {
    output('=', "Output (1 if the value is not 0; else 0)"),
    input(0x1A, 1, kValue),  // →
};

constexpr BoxRow kZeropRows[] = {
    output('=', "Output (1 if the Value input is zero; else 0)"),
    input(0x1A, 1, kValue),  // →
};

constexpr BoxRow kRangepRows[] = {
    output('=', "Output (1 if value input is within Max to Min limits; else 0)"),
    input(0x1A, 1, kValue),                                        // →
    input(0x18, 2, "Max input (upper limit of test, inclusive)"),  // ↑
    input(0x19, 3, "Min input (lower limit of test, inclusive)"),  // ↓
};

constexpr BoxRow kGreatRows[] = {
    output('=', "Output (1 if the \"a\" value input is greater than \"b\"; else 0)"),
    input('a', 1, kValueA),
    input('b', 2, kValueB),
};

constexpr BoxRow kLesspRows[] = {
    output('=', "Output (1 if the \"a\" value input is less than \"b\"; else 0)"),
    input('a', 1, kValueA),
    input('b', 2, kValueB),
};

constexpr BoxRow kEqualRows[] = {
    output('=', "Output (1 if the Value inputs are equal; else 0)"),
    input(0x1A, 1, kValue),  // →
    input(0x1A, 2, kValue),  // →
};

constexpr BoxRow kNequalRows[] = {
    output('=', "Output (1 if the Value inputs are different; else 0)"),
    input(0x1A, 1, kValue),  // →
    input(0x1A, 2, kValue),  // →
};

constexpr BoxRow kLimitRows[] = {
    output(0x1B, "Output: value input if within limits, else upper or lower limit"),  // ←
    input(0x1A, 1, kValue),                                                           // →
    input(0x18, 2, "Upper limit: output will not go higher than this value"),         // ↑
    input(0x19, 3, "Lower limit: output will not go lower than this value"),          // ↓
};

constexpr BoxRow kSumitRows[] = {
    output(0x1B, "Output: Sum of value inputs, reduced by scale input, offset added"),  // ←
    input(0x1A, 1, kSixteenBit),                                                        // →
    input(0x1A, 2, kSixteenBit),                                                        // →
    input(0x1A, 3, kSixteenBit),                                                        // →
    input(0x1A, 4, kSixteenBit),                                                        // →
    input(0x1A, 5, kSixteenBit),                                                        // →
    input('%', 6, kScale),
    input('+', 7, kOffset),
};

constexpr BoxRow kMixitRows[] = {
    output(0x1B, "Output: Sum of value inputs, reduced by scale inputs, ofst added"),  // ←
    input(0x1A, 1, kSixteenBit),                                                       // →
    input('%', 2, kScale),
    input(0x1A, 3, kSixteenBit),  // →
    input('%', 4, kScale),
    input(0x1A, 5, kSixteenBit),  // →
    input('%', 6, kScale),
    input('+', 7, kOffset),
};

constexpr BoxRow kScaleRows[] = {
    output(0x1B, "Output: scaled input plus offset"),  // ←
    input(0x1A, 1, kValue),                            // →
    input('%', 2, kScale),
    input('+', 3, kOffset),
};

constexpr BoxRow kMaxfRows[] = {
    output(0x1B, "Output: unmodified copy of the greater of the two value inputs"),  // ←
    input(0x1A, 1, kValue),                                                          // →
    input(0x1A, 2, kValue),                                                          // →
};

constexpr BoxRow kMinfRows[] = {
    output(0x1B, "Output: unmodified copy of the lesser of the two value inputs"),  // ←
    input(0x1A, 1, kValue),                                                         // →
    input(0x1A, 2, kValue),                                                         // →
};

constexpr BoxRow kPlusRows[] = {
    output(0x1B, "Output (the sum of the three + inputs)"),  // ←
    input('+', 1, kAdded),
    input('+', 2, kAdded),
    input('+', 3, kAdded),
};

constexpr BoxRow kPlusmRows[] = {
    output(0x1B, "Output: sum of the two + inputs minus the - input"),  // ←
    input('+', 1, kAdded),
    input('+', 2, kAdded),
    input('-', 3, "Input to be subtracted"),
};

constexpr BoxRow kPlusnRows[] = {
    output(0x1B, "Output: copy of input OR'd with 80 hex when switch input is nz"),  // ←
    input(0x1A, 1, kValue),                                                          // →
    input(0xF1, 2, "Switch input: nz OR's value input with 80 hex (128 decimal)"),   // ±
};

constexpr BoxRow kTimesRows[] = {
    output(0x1B, "Output: product of the two * inputs divided by the divide input"),  // ←
    input('*', 1, kMultiply),
    input('*', 2, kMultiply),
    input(0xF6, 3, "Divide input:  0 disables."),  // ÷
};

constexpr BoxRow kModuloRows[] = {
    output(0x1B, "Output (remainder of division of the num input by the div input)"),  // ←
    input(0x1A, 1, "Numerator input"),                                                 // →
    input('/', 2, "Divisor input"),
};

constexpr BoxRow kAndlRows[] = {
    output(0x1B, "Output (logical AND of the first two inputs XORd with the third)"),  // ←
    input('&', 1, kAndDisable),
    input('&', 2, kAndDisable),
    input('x', 3, "XOR input (make 0 to disable XOR function)"),
};

constexpr BoxRow kMaskRows[] = {
    output(0x1B, "Output: logical AND of inputs added to the Offset"),  // ←
    input('&', 1, kAndMask),
    input('&', 2, kAndMask),
    input('+', 3, kOffset),
};

constexpr BoxRow kMasklRows[] = {
    output(0x1B, "Output: the two AND inputs rotated left after ANDing"),  // ←
    input('&', 1, kAndMask),
    input('&', 2, kAndMask),
    input(0xAE, 3, kRotate),  // «
};

constexpr BoxRow kMaskrRows[] = {
    output(0x1B, "Output: the two AND inputs rotated right after ANDing"),  // ←
    input('&', 1, kAndMask),
    input('&', 2, kAndMask),
    input(0xAF, 3, kRotate),  // »
};

constexpr BoxRow kNotlRows[] = {
    output(0x1B, "Output (logical NOT followed by a logical AND operation)"),  // ←
    input(0xED, 1, "NOT input (this is usually the input: it will be \"inverted\")"),  // φ
    input('&', 2, "AND input (use FF to disable the AND function)"),
};

constexpr BoxRow kNegateRows[] = {
    output(0x1B, "Output (value equivalent to having its sign reversed)"),  // ←
    input(0x1A, 1, kValue),                                                 // →
};

constexpr BoxRow kOrlRows[] = {
    output(0x1B, "Output: logical OR of the three inputs"),  // ←
    input(0x1A, 1, "OR input"),                              // →
    input(0x1A, 2, "OR input"),                              // →
    input(0x1A, 3, "OR input"),                              // →
};

constexpr BoxRow kValueRows[] = {
    output(0x1B, "Output: exact copy of the input"),  // ←
    input(0x1A, 1, kValue),                           // →
};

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

}  // namespace

std::span<const ModuleBox> logic_arithmetic_boxes() { return kBoxes; }

}  // namespace zun
