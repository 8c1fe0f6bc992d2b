// Boxes of the random walk, peak/valley and seeded random modules.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/random_walk_words.h"

namespace zun {
namespace {

using namespace box_rows;

// Describes, as constant data, the boxes of five modules that step, wander or draw random numbers.
// A module gets one row array, with the output row first and the inputs after it; an input row
// ties a glyph to a word of that module and to a line of text. The box table then joins each array
// to a name, glyph, handler slot and title, so the arrays must stand above the table. The one
// function outside the unnamed namespace hands that table out as a read-only span. Wordings used
// by several boxes are constants, so editing one changes every row that names it.
constexpr const char* kClockNew = "Clock input: nz-after-0 generates a new output";
constexpr const char* kSeededClock = "Clock input (nz-after-zero generates a new random number)";
// Used by rand and rrand alone, because their hold also resets the seed. The other modules hold
// differently: rwalk's own text has the output freeze, and kHoldZero has it go to zero, so the
// three wordings cannot be swapped.
constexpr const char* kSeededHold = "Hold input (nz resets the seed and holds output at that value)";
constexpr const char* kHoldZero = "Hold input: when non-zero will hold output to zero";
constexpr const char* kOffset = "Offset input: added to the current output";
// Serves variv and varix; rwalk keeps a separate text, since its range is stated as plus offset.
constexpr const char* kRange = "Range: Limit output to within this range";
// The limit is one above the highest result, so a limit of 1 leaves only 0. In rand the offset is
// added afterwards: limit 8 with offset 10 gives 10 to 17. The rrand box has no offset row.
constexpr const char* kLimit = "Limit input, exclusive (example: 8 will give range of 0-7)";
constexpr const char* kSeededOutput = "Output (random number within set limits)";

// clang-format off
constexpr BoxRow kRwalkRows[] = {
    output(0x1B, "Output: previous input +/- 1-7 (higher values occur less often)"),  // ←
    input(0x03, RwalkWord::clock, kClockNew),  // ♥
    input(0xFB, RwalkWord::hold, "Hold (non zero freezes output)"),  // √
    input(0x17, RwalkWord::range, "Range: Limit output to within this range (plus offset)"),  // ↨
    input('+', RwalkWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kVarivRows[] = {
    output(0x1B, "Output: Previous +/- 1; changes direction when limits reached"),  // ←
    input(0x03, VarivWord::clock, kClockNew),  // ♥
    input(0xFB, VarivWord::hold, kHoldZero),                                                    // √
    input(0x18, VarivWord::range, kRange),  // ↑
    input('+', VarivWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kVarixRows[] = {
    output(0x1B, "Output: Previous +/- step; changes direction when limits reached"),  // ←
    input(0x03, VarixWord::clock, kClockNew),  // ♥
    input(0xFB, VarixWord::hold, kHoldZero),  // √
    input(0xF1, VarixWord::step, "Step size: any value, smaller values most useful"),  // ±
    input(0x18, VarixWord::range, kRange),  // ↑
    input('+', VarixWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kRandRows[] = {
    output(0x1B, kSeededOutput),  // ←
    input(0x03, RandWord::clock, kSeededClock),  // ♥
    input(0xFB, RandWord::hold, kSeededHold),   // √
    input(0x15, RandWord::seed, "Seed input (0-FF for 256 different random runs)"),  // §
    input(0x18, RandWord::limit, kLimit),                                             // ↑
    input('+', RandWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kRrandRows[] = {
    output(0x1B, kSeededOutput),  // ←
    input(0x03, RrandWord::clock, kSeededClock),  // ♥
    input(0xFB, RrandWord::hold, kSeededHold),   // √
    input(0x15, RrandWord::seed, "Seed input (chooses one of 256 different runs)"),  // §
    input(0xF1, RrandWord::up_down,
          "Up/Down (0 for forward run; nz for backward run of same sequence)"),  // ±
    input(0x18, RrandWord::limit, kLimit),  // ↑
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"rwalk", 0x15, Slot::rwalk, 4, kFrameColon,  // §
     "rwalk: Random walk pattern within given range, plus offset", kRwalkRows},
    {"variv", 'k', Slot::variv, 5, kFrameColon,
     "variv: Peak/Valley Generator", kVarivRows},
    {"varix", 'l', Slot::varix, 6, kFrameColon,
     "varix: Peak/Valley Generator with arbitrary step size", kVarixRows},
    {"rand", '?', Slot::rand, 6, kFrameColon,
     "rand: random number, uniform distribution within limits; resets", kRandRows},
    {"rrand", 0xA8, Slot::rrand, 6, kFrameColon,  // ¿
     "rrand: random number - forward & backward within limits", kRrandRows},
};
// clang-format on

}  // namespace

// The table has static storage, so the span stays valid for the whole run and the caller has
// nothing to free. Its length is taken from the array, so a box added to kBoxes is published
// without a change here.
std::span<const ModuleBox> random_walk_boxes() { return kBoxes; }

}  // namespace zun
