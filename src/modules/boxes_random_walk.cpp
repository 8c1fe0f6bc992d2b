// Boxes of the random walk, peak/valley and seeded random modules.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;

constexpr const char* kClockNew = "Clock input: nz-after-0 generates a new output";
constexpr const char* kSeededClock = "Clock input (nz-after-zero generates a new random number)";
constexpr const char* kSeededHold =
    "Hold input (nz resets the seed and holds output at that value)";
constexpr const char* kHoldZero = "Hold input: when non-zero will hold output to zero";
constexpr const char* kOffset = "Offset input: added to the current output";
constexpr const char* kRange = "Range: Limit output to within this range";
constexpr const char* kLimit = "Limit input, exclusive (example: 8 will give range of 0-7)";
constexpr const char* kSeededOutput = "Output (random number within set limits)";

// The spare word holds the position and the clock edge flag.
constexpr BoxRow kRwalkRows[] = {
    output(0x1B, "Output: previous input +/- 1-7 (higher values occur less often)"),  // ←
    input(0x03, 1, kClockNew),                                                      // ♥
    input(0xFB, 2, "Hold (non zero freezes output)"),                               // √
    input(0x17, 3, "Range: Limit output to within this range (plus offset)"),       // ↨
    input('+', 4, kOffset),
};

// Word 5 holds direction and clock edge flag.
constexpr BoxRow kVarivRows[] = {
    output(0x1B, "Output: Previous +/- 1; changes direction when limits reached"),  // ←
    input(0x03, 1, kClockNew),                                                    // ♥
    input(0xFB, 2, kHoldZero),                                                    // √
    input(0x18, 3, kRange),                                                       // ↑
    input('+', 4, kOffset),
};

// Word 6 holds the target.
constexpr BoxRow kVarixRows[] = {
    output(0x1B, "Output: Previous +/- step; changes direction when limits reached"),  // ←
    input(0x03, 1, kClockNew),                                                       // ♥
    input(0xFB, 2, kHoldZero),                                                       // √
    input(0xF1, 3, "Step size: any value, smaller values most useful"),              // ±
    input(0x18, 4, kRange),                                                          // ↑
    input('+', 5, kOffset),
};

// Word 6 is rand's own generator state.
constexpr BoxRow kRandRows[] = {
    output(0x1B, kSeededOutput),  // ←
    input(0x03, 1, kSeededClock),  // ♥
    input(0xFB, 2, kSeededHold),   // √
    input(0x15, 3, "Seed input (0-FF for 256 different random runs)"),  // §
    input(0x18, 4, kLimit),                                             // ↑
    input('+', 5, kOffset),
};

// Word 6 holds the last output and the clock edge flag.
constexpr BoxRow kRrandRows[] = {
    output(0x1B, kSeededOutput),  // ←
    input(0x03, 1, kSeededClock),  // ♥
    input(0xFB, 2, kSeededHold),   // √
    input(0x15, 3, "Seed input (chooses one of 256 different runs)"),                   // §
    input(0xF1, 4, "Up/Down (0 for forward run; nz for backward run of same sequence)"),  // ±
    input(0x18, 5, kLimit),                                                             // ↑
};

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

}  // namespace

std::span<const ModuleBox> random_walk_boxes() { return kBoxes; }

}  // namespace zun
