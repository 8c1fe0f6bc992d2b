// The boxes of the envelope and slew modules: the ramps variy and variz, the fast (6Dh) and
// slow (6Eh) envm, and the slews slew and xslew. The input digits show the first-run defaults.

#include "modules/box_row_builders.h"
#include "modules/envelope_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// Used by variy and variz, both with a default of 08, which is one step of 1 every eight clocks.
// With variy's default range of 63h (99), a climb from 0 to the top takes about 99 * 8 = 792
// clocks, and the way back as many.
constexpr const char* kClocksPerStep = "Number of MIDI clocks before the next output value is calculated";
// Serves input a of both slews. With the output patched back into a, a new slew begins from the
// value reached so far instead of jumping to a fixed start.
constexpr const char* kSlewStart = "Starting value of slew: connect with output for auto slew effect";
// Input b of slew and xslew. It is the change that starts a slew, so a steady b lets the running
// one finish and hold.
constexpr const char* kSlewTarget = "Target value for slew: any change starts slew again";
// Labels the second and third time rows of kEnvmRows; the first has its own text. All three rows
// are marked t, so only time1, time2 and time3 tell them apart.
constexpr const char* kNextStageTime = "Time input for next stage.";

// clang-format off
constexpr BoxRow kVariyRows[] = {
    output(0x1B, "Output: Previous +/- 1; changes direction when limits reached"),  // ←
    input(0x9B, VariyWord::period, kClocksPerStep, 0x08),  // ¢
    input('#', VariyWord::range, "Range: 0 -> value -> 0; resets to 0 when input changes", 0x63),
};
// clang-format on

// clang-format off
constexpr BoxRow kVarizRows[] = {
    output(0x1B, "Output: Previous +/- 1; when 0 selects new target within range"),  // ←
    input(0x9B, VarizWord::period, kClocksPerStep, 0x08),  // ¢
    input(0x18, VarizWord::range, "Upper limit of randomly selected range", 0x63),  // ↑
};
// clang-format on

// clang-format off
// Both envm types.
constexpr BoxRow kEnvmRows[] = {
    output(0x1B, "Output: slew from start/end through stages, return to start/end."),  // ←
    input('!', EnvmWord::strobe, "Strobe input (non-zero after zero starts envelope generator)."),
    input('t', EnvmWord::time1, "Time input for first stage.", 0x03),
    input('v', EnvmWord::value1,
          "Value input for first stage target; arrow input is initial value.", 0x63),
    input('t', EnvmWord::time2, kNextStageTime, 0x06),
    input('v', EnvmWord::value2,
          "Value input for next stage; if same as previous, stage is skipped", 0x32),
    input('t', EnvmWord::time3, kNextStageTime, 0x01),
    input(0x1A, EnvmWord::value3,
          "Value input for last stage target, start value for first stage."),  // →
};
// clang-format on

constexpr BoxRow kSlewRows[] = {
    output(0x1B, "Output: slew from a to b, with steps determined by rate input"),  // ←
    input('a', SlewWord::a, kSlewStart),
    input('b', SlewWord::b, kSlewTarget),
    input('r', SlewWord::rate, "Slew rate: higher values give slower slew time"),
};

// Not shared with kSlewRows, since the third input means something else: a total time here, a rate
// there. With a step of 1, going from 10h to 20h takes 16 steps and from 10h to 50h takes 64, so
// for the same total time the longer slew has to step four times as often.
constexpr BoxRow kXslewRows[] = {
    output(0x1B, "Output: slew from a to b, with step=1"),  // ←
    input('a', XslewWord::a, kSlewStart),
    input('b', XslewWord::b, kSlewTarget),
    input('t', XslewWord::time, "Slew time: higher values give slower slew time"),
};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"variy", 0x6A, Slot::variy, 4, kFrameColon,
     "variy: Up/Down Ramp Generator with internal clock [LFO]", kVariyRows},
    {"variz", 0x69, Slot::variz, 4, kFrameColon,
     "variz: Peak/Valley Generator with internal clock & random peaks", kVarizRows},
    {"envm", 0x6D, Slot::envm_6d, 12, kFrameDiamond,
     "envm: Fast, syncronized three stage envelope generator", kEnvmRows},
    {"envm", 0x6E, Slot::envm_6e, 12, kFrameDiamond, "envm: Slow three stage envelope generator",
     kEnvmRows},
    {"slew", 0xE5, Slot::slew, 5, kFrameColon,  // σ
     "slew: Fast slew from a to b inputs, time varies with distance", kSlewRows},
    {"xslew", 0xEB, Slot::xslew, 5, kFrameColon,  // δ
     "xslew: Slow slew from a to b inputs, total time remains constant", kXslewRows},
};
// clang-format on

}  // namespace

// Two entries carry the name envm and share kEnvmRows, so the name alone doesn't identify a box;
// the codes 6Dh and 6Eh and the slots do. In every entry the number after the slot is larger than
// the count of input rows, for example 12 against seven for envm.
std::span<const ModuleBox> envelope_boxes() { return kBoxes; }

}  // namespace zun
