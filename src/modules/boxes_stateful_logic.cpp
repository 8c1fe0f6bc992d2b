// Boxes of the logic modules that keep state between passes: change detectors, holds,
// samplers, flip-flop, synchroniser, filter and interference pattern.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/stateful_logic_words.h"

namespace zun {
namespace {

using namespace box_rows;

// Holds the constant box descriptions of modules whose result depends on earlier passes as well as
// on the present inputs. Every row array starts with its output and goes on with inputs, each
// bound to a word through the module's own word names. The table at the end ties the arrays to
// names, glyphs, handler slots and titles, and a single function exposes it. In this table the '='
// output glyph goes with the diamond frame and the left arrow with the colon frame, so a change to
// one calls for a look at the other.
constexpr const char* kValue = "Value input: any value";
constexpr const char* kOffset = "Offset input: added to the current output";
// Only the step from zero to non-zero counts, not the level: clock values 0, 5, 5, 0, 3 over five
// passes ask for a new output on the second and the fifth. Used by ratio and filter. In ratio the
// strobes are the bits of the result, so strobes 0 and 2 together stand for 1 + 4 = 5. In filter
// the cutoff picks how many clocked values are averaged, doubling each time: 0 means 2 values and
// 3 means 16.
constexpr const char* kClockNew = "Clock input: nz-after-0 generates a new output";
// Shared by sampl and sandh, which differ in what the strobe stores. With value 20 and offset 5,
// sampl outputs 20 and sandh outputs 25. The ratio strobes have texts of their own because each
// stands for one bit.
constexpr const char* kStrobeNew = "Strobe input: nz-after-0 generates a new output";
// Each lastv input is compared with its own value of the cycle before, so a steady input does not
// win the output back. If a goes from 4 to 9 the output is 9; if b then goes from 1 to 2 the
// output is 2, although a still holds 9.
constexpr const char* kChanged = "input goes to output if value changed since previous calc. cycle";
// Reset loads the present value, not zero, so higher and lower start again from a real reading.
// For higher, values 3, 9, 5 leave 9; a reset while the value is 5 gives 5, and a following 7
// gives 7. A reset to zero would leave lower stuck at 0 for unsigned values.
constexpr const char* kReset = "Reset input (non-zero copies Value input to Output)";

// clang-format off
constexpr BoxRow kRatioRows[] = {
    output(0x1B, "Output: values of 0-F/15 according to strobe input pattern"),  // ←
    input(0x03, RatioWord::clock, kClockNew),                                                 // ♥
    input('!', RatioWord::strobe0, "strobe input for bit 0 (0/+1, lsb) of 4-bit (0-15/0F) output"),
    input('!', RatioWord::strobe1, "strobe input for bit 1 (0/+2) of 4-bit (0-15/0F) output"),
    input('!', RatioWord::strobe2, "strobe input for bit 2 (0/+4) of 4-bit (0-15/0F) output"),
    input('!', RatioWord::strobe3, "strobe input for bit 3 (0/+8, msb) of 4-bit (0-15/0F) output"),
};
// clang-format on

// clang-format off
constexpr BoxRow kUnionRows[] = {
    output('=', "Output: strobe true on sync input, after trigger input is seen"),
    input('t', UnionWord::trigger,
          "Trigger input: nz-after-zero triggers module to send next strobe"),
    input('s', UnionWord::sync, "Sync input: nz-after-zero strobs output after trigger is seen"),
};
// clang-format on

constexpr BoxRow kFflopRows[] = {
    output('=', "Output: True (1) after Set input, False (0) after Reset input"),
    input('s', FflopWord::set, "Set input: nz-after-zero sets output to 1"),
    input('r', FflopWord::reset, "Reset input: nz-after-zero resets output to 0"),
};

// clang-format off
constexpr BoxRow kFilterRows[] = {
    output(0x1B, "Output: Average of last clocked 2, 4, 8 or 16 value inputs"),  // ←
    input(0x03, FilterWord::clock, kClockNew),                                                 // ♥
    input(0x1A, FilterWord::value, kValue),                                                    // →
    input(0x9F, FilterWord::cutoff,
          "Values of 0-3 sets cutoff to last 2, 4, 8, or 16 value inputs"),  // ƒ
    input('+', FilterWord::offset, kOffset),
};
// clang-format on

constexpr BoxRow kChangeRows[] = {
    output('=', "Output: Strobe 1 for 1 cycle when change is detected at input"),
    input(0x1A, ChangeWord::value, kValue),  // →
};

// clang-format off
constexpr BoxRow kDeltaRows[] = {
    output(0x1B, "Output (absolute diff between Value input & last Value input)"),  // ←
    input(0x1A, DeltaWord::value, kValue),  // →
};
// clang-format on

constexpr BoxRow kSlopeRows[] = {
    output('=', "Output updated when input changes: 1 if pos slope (up), 0 if neg"),
    input(0x1A, SlopeWord::value, kValue),  // →
};

// The eight inputs share one text, so only the letter and the word tell them apart; keep each
// letter with the word of the same suffix, or the box will label the wrong input. The box entry
// gives 11 for this module though only eight rows carry a word, and filter gives 12 against four,
// so that number cannot be worked out by counting rows.
constexpr BoxRow kLastvRows[] = {
    output(0x1B, "Output: unmodified copy of the last input that has changed"),  // ←
    input('a', LastvWord::input_a, kChanged),
    input('b', LastvWord::input_b, kChanged),
    input('c', LastvWord::input_c, kChanged),
    input('d', LastvWord::input_d, kChanged),
    input('e', LastvWord::input_e, kChanged),
    input('f', LastvWord::input_f, kChanged),
    input('g', LastvWord::input_g, kChanged),
    input('h', LastvWord::input_h, kChanged),
};

// clang-format off
constexpr BoxRow kHigherRows[] = {
    output(0x1B, "Output (highest Value input since last Reset)"),  // ←
    input(0xFB, HigherWord::reset, kReset),                                         // √
    input(0x1A, HigherWord::value, kValue),                                         // →
};
// clang-format on

// clang-format off
constexpr BoxRow kLowerRows[] = {
    output(0x1B, "Output (lowest Value input since last Reset)"),  // ←
    input(0xFB, LowerWord::reset, kReset),                                        // √
    input(0x1A, LowerWord::value, kValue),                                        // →
};
// clang-format on

// clang-format off
constexpr BoxRow kSamplRows[] = {
    output(0x1B, "Output: copy of input at time of strobe"),  // ←
    input('!', SamplWord::strobe, kStrobeNew),
    input(0x1A, SamplWord::value, kValue),  // →
};
// clang-format on

constexpr BoxRow kSandhRows[] = {
    output(0x1B, "Output: copy of input+ofst on strobe or while follow gate is on"),  // ←
    input('=', SandhWord::follow, "Follow gate: when nz, output will follow input+offset"),
    input('!', SandhWord::strobe, kStrobeNew),
    input(0x1A, SandhWord::value, kValue),  // →
    input('+', SandhWord::offset, kOffset),
};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"ratio", 0x8F, Slot::ratio, 5, kFrameColon,  // Å
     "ratio: Interference (\"Schillinger\") pattern generator", kRatioRows},
    {"union", 0xEF, Slot::union_, 2, kFrameDiamond,  // ∩
     "union: Syncronize a trigger input with a sync input", kUnionRows},
    {"fflop", 0xE9, Slot::fflop, 2, kFrameDiamond,  // Θ
     "fflop: Set/Reset Flip Flop", kFflopRows},
    {"filter", 0x9F, Slot::filter, 12, kFrameColon,  // ƒ
     "filter: Low pass (lag) filter, averages most recent inputs", kFilterRows},
    {"change", 0x0B, Slot::change, 1, kFrameDiamond,  // ♂
     "change: Detects value changes", kChangeRows},
    {"delta", 0x7F, Slot::delta, 1, kFrameColon,  // ⌂
     "delta: difference in current & last value; no change keeps delta", kDeltaRows},
    {"slope", '\\', Slot::slope, 1, kFrameDiamond,
     "slope: Detect slope of change in input", kSlopeRows},
    {"lastv", 0x0C, Slot::lastv, 11, kFrameColon,  // ♀
     "lastv: latest change: most recently changed value as output", kLastvRows},
    {"higher", 0x1E, Slot::higher, 2, kFrameColon,  // ▲
     "higher: peak hold - highest value seen at input since last reset", kHigherRows},
    {"lower", 0x1F, Slot::lower, 2, kFrameColon,  // ▼
     "lower: valley hold - lowest value seen at input", kLowerRows},
    {"sampl", 0xBF, Slot::sampl, 2, kFrameColon,  // ┐
     "sampl: Sample and Hold", kSamplRows},
    {"sandh", 0xB8, Slot::sandh, 4, kFrameColon,  // ╕
     "sandh: Sample and Hold with Follow and Offset", kSandhRows},
};
// clang-format on

}  // namespace

// The span views static data and takes its length and order from kBoxes. One entry has a name that
// differs from its slot: union is a C++ keyword, so the slot is spelled union_ while the name
// string stays "union".
std::span<const ModuleBox> stateful_logic_boxes() { return kBoxes; }

}  // namespace zun
