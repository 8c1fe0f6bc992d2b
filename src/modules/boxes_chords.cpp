// The boxes of the chord modules and of the bass-line generator bassd.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;

// Holds constant box descriptions for four kinds of Chord Page module and a bass pattern
// generator. The hint texts come first, the row tables use them, and kBoxes joins each table to a
// name, a slot and a frame before chord_boxes returns the whole set. The rows give their data
// words as plain numbers counted from 1, while the output row takes no number. Those numbers, and
// not the order on screen, decide which word a row belongs to.
constexpr const char* kChordGenOutput =
    "Output: Address of base value 0-3 (0 unless sort switch is on)";
constexpr const char* kChordGenPage = "Chord Page 0-F (0-15d) where chord data will be sent";
constexpr const char* kValueInput = "Value input: any value";
constexpr const char* kInterval = "Offset to add to Value input to produce next chord value";
constexpr const char* kNormalize =
    "Normalize: nz shifts the 4 chord values to a 1 octave range (0-11)";
// Because the offset comes last, results can leave the octave: 23 normalizes to 11, and an offset
// of 5 makes it 16.
constexpr const char* kChordOffset =
    "Offset: added to all 4 chord values (added AFTER normalizing)";
constexpr const char* kSort = "Sort: nz writes the 4 values to the Chord Page in ascending order";
// Read this together with kSort: the tables put the two rows next to each other because a non-zero
// Sort rules Fold out.
constexpr const char* kFold = "Fold: nz (when Sort=0) forces octave range: 0=0-11, 2=0-23, etc.";
constexpr const char* kWriteStrobe =
    "Write strobe: nz writes the 4 chord values into the Chord Page";
// Needs a return to 0 between triggers, so holding the input at 1 does not produce a stream of
// outputs.
constexpr const char* kClockInput = "Clock input: nz-after-0 generates a new output";

// Words 1 to 10 appear once each, matching the 10 in the cgen entry. Words 7 and 8 share one
// source line, which is easy to overlook when counting or renumbering.
constexpr BoxRow kCgenRows[] = {
    output(0x1B, kChordGenOutput),                         // ←
    input(0x14, 1, kChordGenPage),                         // ¶
    input(0x1A, 2, kValueInput),                           // →
    input(0xAF, 3, kInterval),                             // »
    input(0xAF, 4, kInterval),                             // »
    input(0xAF, 5, kInterval),                             // »
    input(0xA2, 6, kNormalize),                            // ó
    input('+', 7, kChordOffset),   input(0x1D, 8, kSort),  // ↔
    input(0x9F, 9, kFold),                                 // ƒ
    input('!', 10, kWriteStrobe),
};

// Only words 3 to 5 differ in meaning from the cgen table: there they are offsets, here they are
// full values. From word 6 on the two tables agree, so a change to the common controls belongs in
// both.
constexpr BoxRow kCmakRows[] = {
    output(0x1B, kChordGenOutput),                         // ←
    input(0x14, 1, kChordGenPage),                         // ¶
    input(0x1A, 2, kValueInput),                           // →
    input(0x1A, 3, kValueInput),                           // →
    input(0x1A, 4, kValueInput),                           // →
    input(0x1A, 5, kValueInput),                           // →
    input(0xA2, 6, kNormalize),                            // ó
    input('+', 7, kChordOffset),   input(0x1D, 8, kSort),  // ↔
    input(0x9F, 9, kFold),                                 // ƒ
    input('!', 10, kWriteStrobe),
};

// cplay and cplai share one handler and one box.
constexpr BoxRow kChordReadRows[] = {
    output(0x1B, "Output: value read from addressed chord position and page"),  // ←
    input(0x03, 1, kClockInput),                                                // ♥
    input(0x14, 2, "Chord Page 0-F (0-15d) where chord value is to be read"),   // ¶
    input('@', 3, "Position or sort order (0-3) within Chord Page from which to read"),
    input(0x1D, 4, "0 = above value is position; nz = it is the ascending sort order"),  // ↔
    input('+', 5, "Offset input: added to the current output"),
};

// The output shows what the write pushed out: if a position holds 4 and 7 is stored there, the
// output is 4. Normalizing precedes the offset here as well.
constexpr BoxRow kCstorRows[] = {
    output(0x1B, "Output: previous value that gets replaced by new"),       // ←
    input(0x14, 1, "Chord Page 0-F (0-15d) where chord value is written"),  // ¶
    input('@', 2, "Position (0-3) within the Chord Page where chord value is written"),
    input(0x1A, 3, "Value to write into currently addressed chord position and page"),  // →
    input(0xA2, 4, "Octave normalize: when nz, input is normalized to octave (0-11)"),  // ó
    input('+', 5, "Offset added to value input (added AFTER normalizing)"),
    input('!', 6, "Strobe nz to write value input into the chord position and page"),
};

// The last arguments are defaults that work together. Start 18h is 24 and range 11h is 17, so the
// pattern may run from 7 to 41. Stepping up by 5 gives 29, 34, 39, and 44 would exceed the limit,
// so it returns to 24. Stepping down by 7 gives 17 and 10, and 3 would fall below, with the same
// result.
constexpr BoxRow kBassdRows[] = {
    output(0x1B, "Output: accumuluated pattern value"),              // ←
    input(0x03, 1, kClockInput),                                     // ♥
    input(0xFB, 2, "Hold input: when non-zero will freeze output"),  // √
    input('!', 3, "Reset: nz-after-0 causes the start value to be sent to the output"),
    input(0x1A, 4, "Start value: acts as \"center\" to the generated pattern", 0x18),  // →
    input('#', 5, "Range limit above & below start: resets to Start when exceeded", 0x11),
    input(0xF1, 6, "Up/down switch: add \"+\" value if 0, subtract \"-\" value if nz"),  // ±
    input('+', 7, kValueInput, 0x05),
    input('-', 8, kValueInput, 0x07),
};

// The number after each slot equals the highest word number in that entry's table, so adding a
// word means changing both.
constexpr ModuleBox kBoxes[] = {
    {"cgen", 0x21, Slot::cgen, 10, kFrameColon,
     "cgen: Chord/Interval Generator with 1 value input and 3 offsets", kCgenRows},
    {"cmak", 0x13, Slot::cmak, 10, kFrameColon,
     "cmak: Chord/Interval Generator with 4 value inputs",
     kCmakRows},
    {"cplay", 0x80, Slot::cplay, 5, kFrameColon, "cplay: Read a chord value from the Chord Page ",
     kChordReadRows},
    {"cplai", 0x87, Slot::cplai, 5, kFrameColon, "cplai: Read a chord value from the Chord Page ",
     kChordReadRows},
    {"cstor", 0x40, Slot::cstor, 6, kFrameColon, "cstor: Write a chord value into the Chord Page",
     kCstorRows},
    {"bassd", 0x3A, Slot::bassd, 8, kFrameColon,
     "bassd: Pattern generator for base lines, etc.", kBassdRows},
};

}  // namespace

// Gives a read-only view of the six static entries, with the length taken from the array.
std::span<const ModuleBox> chord_boxes() { return kBoxes; }

}  // namespace zun
