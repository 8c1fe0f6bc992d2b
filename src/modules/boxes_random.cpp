// Boxes of the random modules, which draw from the shared generator.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/random_words.h"

namespace zun {
namespace {

using namespace box_rows;

// Exclusions start at FFh, which blocks nothing: the limit is exclusive, so even at its own
// default of FFh the highest number drawn is FEh. With limit 8 and exclusions 0 and 3, the choice
// is 1, 2, 4, 5, 6 and 7. Leave more than one value free, as the output is meant not to repeat:
// limit 4 with 0, 1 and 2 excluded leaves just 3.
constexpr const char* kExclusion = "Exclusion input: this value is excluded from RNG output";
// Exclusive, unlike the two apprx limits, which are inclusive offsets around the input: a value of
// 60 with upper 2 and lower 2 spans 58 to 62, five values.
constexpr const char* kLimit = "Limit input, exclusive (example: 8 will give range of 0-7)";
// The clock acts on the step from zero to non-zero, and the size of the value does not matter. A
// sequence of 0, 1, 1, 0, 5 makes two new outputs, at the first 1 and at the 5.
constexpr const char* kClockNew = "Clock input: nz-after-0 generates a new output";
// Xran4 and xran8 follow the same zero to non-zero rule as the other clocked boxes; just the help
// wording differs. Holding the clock non-zero does not keep drawing numbers.
constexpr const char* kXranClock = "Clock input (nz-after-zero generates a new random number)";
// The range starts at 0, since the limit sets just the top. Neither xran box has an offset row, so
// a range such as 60-67 needs 60 added outside the module.
constexpr const char* kXranOutput = "Output: non repeating random number within set limits";
// Used where an input is passed on or varied: the apprx centre, the four odds inputs, both dither
// inputs and the one dithzr input.
constexpr const char* kValue = "Value input: any value";
// The offset also applies when the selected value is zero. In dithzr a value of 5 with offset 60
// gives 65 or 60, never a bare 5 or 0.
constexpr const char* kOffset = "Offset input: added to the current output";
// The settings are hexadecimal and the chance is the setting out of 256: 10h is 16/256 = 6.25% and
// C0h is 192/256 = 75%. FFh is 255/256, about 99.6%, so no setting gives full certainty. The ratiz
// rows have texts of their own because each controls a different output bit; bits 0 and 3 on
// together give 1 + 8 = 9.
constexpr const char* kDither = "Dither: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%";

// clang-format off
constexpr BoxRow kApprxRows[] = {
    output(0x1B, "Output: random numb within limits given, centered on input value"),  // ←
    input(0x1A, ApprxWord::value, kValue),                                          // →
    input(0x18, ApprxWord::upper, "Upper limit offset to input value, inclusive"),  // ↑
    input(0x19, ApprxWord::lower, "Lower limit offset to input value, inclusive"),  // ↓
};
// clang-format on

// The exclusion and limit inputs start at FFh (first-run defaults). The exclusion labels
// read 0, 2, 3, 4: there is no "1".
constexpr BoxRow kXran4Rows[] = {
    output('=', kXranOutput),
    input(0x03, Xran4Word::clock, kXranClock),  // ♥
    input('0', Xran4Word::exclusion0, kExclusion, 0xFF),
    input('2', Xran4Word::exclusion1, kExclusion, 0xFF),
    input('3', Xran4Word::exclusion2, kExclusion, 0xFF),
    input('4', Xran4Word::exclusion3, kExclusion, 0xFF),
    input(0x18, Xran4Word::limit, kLimit, 0xFF),  // ↑
};

// Here the labels run from 0 to 7 in step with the exclusion words, with no gap as in xran4. The
// FFh start value is given row by row, so an added exclusion row needs it too; a start value of 0
// would remove 0 from the output.
constexpr BoxRow kXran8Rows[] = {
    output('=', kXranOutput),
    input(0x03, Xran8Word::clock, kXranClock),  // ♥
    input('0', Xran8Word::exclusion0, kExclusion, 0xFF),
    input('1', Xran8Word::exclusion1, kExclusion, 0xFF),
    input('2', Xran8Word::exclusion2, kExclusion, 0xFF),
    input('3', Xran8Word::exclusion3, kExclusion, 0xFF),
    input('4', Xran8Word::exclusion4, kExclusion, 0xFF),
    input('5', Xran8Word::exclusion5, kExclusion, 0xFF),
    input('6', Xran8Word::exclusion6, kExclusion, 0xFF),
    input('7', Xran8Word::exclusion7, kExclusion, 0xFF),
    input(0x18, Xran8Word::limit, kLimit, 0xFF),  // ↑
};

// The minor input changes just the third, from 4 to 3. With offset 60 the possible outputs are 60,
// 64, 67 and 72 in major, and 60, 63, 67 and 72 in minor.
constexpr BoxRow kRandcRows[] = {
    output('=', "Output: 0 (base), 4/3 (3rd/minor 3rd), 7 (5th) or 12/0C (octave)"),
    input(0x03, RandcWord::clock, kClockNew),  // ♥
    input('m', RandcWord::minor, "Major/minor: 0 = Major (0, 4, 7, 12); nz = minor (0, 3, 7, 12)"),
    input('+', RandcWord::offset, kOffset),
};

// The odds are fixed, so there is no chance row. Ddithr gives the same 1 or 0 with adjustable
// odds, and its setting of 80h, 128/256, matches this module.
constexpr BoxRow kRandpRows[] = {
    output('=', "Output: 0 or 1 randomly generated with 50:50 probability"),
    input(0x03, RandpWord::clock, kClockNew),  // ♥
};

// clang-format off
constexpr BoxRow kTrandRows[] = {
    output(0x1B, "Output: note value within 1 octave tone row (0-11d / 00-0Bh)"),  // ←
    input('@', TrandWord::position,
          "Position in the tone row (0-B) from which to fetch the note value"),
    input('!', TrandWord::strobe, "Strobe nz to generate another tone row, current row is lost"),
};
// clang-format on

// clang-format off
constexpr BoxRow kOddzRows[] = {
    output(0x1B, "Output: randomly generate 0-7 @ 1:(2,4,8,16,32,64,128,256) odds"),  // ←
    input(0x03, OddzWord::clock, kClockNew),  // ♥
};
// clang-format on

// clang-format off
constexpr BoxRow kOddsRows[] = {
    output(0x1B, "Output: randomly selected input a=1:2, b=1:4, c=1:8, d=1:16"),  // ←
    input(0x03, OddsWord::clock, kClockNew),                                                  // ♥
    input('a', OddsWord::a, kValue),
    input('b', OddsWord::b, kValue),
    input('c', OddsWord::c, kValue),
    input('d', OddsWord::d, kValue),
    input('+', OddsWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kDitherRows[] = {
    output(0x1B, "Output: random dithered selection of input a or b, plus offset"),  // ←
    input(0x03, DitherWord::clock, kClockNew),  // ♥
    input('%', DitherWord::chance, kDither),
    input('a', DitherWord::a, kValue),
    input('b', DitherWord::b, kValue),
    input('+', DitherWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kDithzrRows[] = {
    output(0x1B, "Output: random dithered selection of input or 0, plus offset"),  // ←
    input(0x03, DithzrWord::clock, kClockNew),  // ♥
    input('%', DithzrWord::chance, kDither),
    input(0x1A, DithzrWord::value, kValue),  // →
    input('+', DithzrWord::offset, kOffset),
};
// clang-format on

constexpr BoxRow kDdithrRows[] = {
    output('=', "Output: random dithered selection of 1 or 0"),
    input(0x03, DdithrWord::clock, kClockNew),  // ♥
    input('%', DdithrWord::chance, kDither),
};

// clang-format off
constexpr BoxRow kRatizRows[] = {
    output(0x1B, "Output: Values of 0-15/0F, weighted according to dither inputs"),  // ←
    input(0x03, RatizWord::clock, kClockNew),  // ♥
    input('%', RatizWord::dither0, "dither input for bit 0 (0/+1, lsb) of 4-bit (0-15/0F) output"),
    input('%', RatizWord::dither1, "dither input for bit 1 (0/+2) of 4-bit (0-15/0F) output"),
    input('%', RatizWord::dither2, "dither input for bit 2 (0/+4) of 4-bit (0-15/0F) output"),
    input('%', RatizWord::dither3, "dither input for bit 3 (0/+8, msb) of 4-bit (0-15/0F) output"),
};
// clang-format on

constexpr ModuleBox kBoxes[] = {
    {"apprx", 0xF7, Slot::apprx, 3, kFrameColon,  // ≈
     "apprx: Fuzzy value, near input value within given limits", kApprxRows},
    {"xran4", 0x8C, Slot::xran4, 8, kFrameDiamond,  // î
     "xran4: Non repeating RNG with exclusion of up to 4 values", kXran4Rows},
    {"xran8", 0x8B, Slot::xran8, 12, kFrameDiamond,  // ï
     "xran8: Non repeating RNG with exclusion of up to 8 values", kXran8Rows},
    {"randc", 0x86, Slot::randc, 4, kFrameDiamond,  // å
     "randc: Random interval generator for base, 3rd, 5th and octave", kRandcRows},
    {"randp", 0xAD, Slot::randp, 1, kFrameDiamond,  // ¡
     "randp: Random True (1) or False (0), with 50:50 probability", kRandpRows},
    {"trand", 0xEC, Slot::trand, 9, kFrameColon,  // ∞
     "trand: Tone Row Generator (non-repeating random sequence of 0-11)", kTrandRows},
    {"oddz", 0x84, Slot::oddz, 1, kFrameColon,  // ä
     "oddz: Randomly generate values 0-7 with diminishing odds", kOddzRows},
    {"odds", 0xAC, Slot::odds, 6, kFrameColon,  // ¼
     "odds: Randomly switch between 4 inputs with diminishing odds", kOddsRows},
    {"dither", 0x06, Slot::dither, 5, kFrameColon,  // ♠
     "dither: Dither between two value inputs, with offset", kDitherRows},
    {"dithzr", 0x05, Slot::dithzr, 4, kFrameColon,  // ♣
     "dithzr: Dither between value input and 0, with offset", kDithzrRows},
    {"ddithr", 0x04, Slot::ddithr, 2, kFrameDiamond,  // ♦
     "ddithr: Dither between True (1) and False (0)", kDdithrRows},
    {"ratiz", 0x8E, Slot::ratiz, 5, kFrameColon,  // Ä
     "ratiz: Interference (\"Schillinger\") pattern dither", kRatizRows},
};

}  // namespace

// The returned view points at static data and copies no boxes. In this table the boxes with a '='
// output label take the diamond frame and those with the arrow label take the colon, so change the
// two together.
std::span<const ModuleBox> random_boxes() { return kBoxes; }

}  // namespace zun
