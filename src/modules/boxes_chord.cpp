// The boxes of the chord modules and of the bass-line generator bassd.

#include "modules/box_row_builders.h"
#include "modules/chord_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// Describes the boxes of the modules that fill, read and write Chord Pages, and of a bass pattern
// generator. The generators put four values into a page, the read modules fetch one value by
// position or sort order, and cstor replaces a single one. Rows name their data words through the
// enums of chord_words.h, so a row can move on screen without changing which word it shows.
// chord_boxes hands the finished table out. As for this output, if a base value of 7 is sorted
// among 0, 4, 7 and 11, its address is 2.
constexpr const char* kChordGenOutput = "Output: Address of base value 0-3 (0 unless sort switch is on)";
// Shared by cgen and cmak. The 16 pages are numbered from 0, so 0Fh is the last. The read and
// store boxes give the same range in their own wording.
constexpr const char* kChordGenPage = "Chord Page 0-F (0-15d) where chord data will be sent";
// Deliberately general text: it labels the root of cgen, the four values of cmak and both step
// inputs of bassd, so a more specific wording would be wrong for some of them.
constexpr const char* kValueInput = "Value input: any value";
// Labels all three interval rows of cgen. The hint measures the offset from the Value input: an
// input of 24 with an offset of 4 gives 28.
constexpr const char* kInterval = "Offset to add to Value input to produce next chord value";
// Normalizing keeps the note within the octave and drops the octave itself: 14 becomes 2, and so
// does 26.
constexpr const char* kNormalize = "Normalize: nz shifts the 4 chord values to a 1 octave range (0-11)";
// The order matters. A value of 14 normalizes to 2, and an offset of 12 then brings it to 14,
// outside 0-11. Were the offset added first, a shift by 12 would be lost in the normalizing.
constexpr const char* kChordOffset = "Offset: added to all 4 chord values (added AFTER normalizing)";
// Values 7, 0, 11, 4 are stored as 0, 4, 7, 11. This changes the positions in the page itself,
// whereas the sort switch of the read box only changes how the position input is understood.
constexpr const char* kSort = "Sort: nz writes the 4 values to the Chord Page in ascending order";
// Depends on the Sort row just above it: by this hint, fold has a say only while Sort is 0.
constexpr const char* kFold = "Fold: nz (when Sort=0) forces octave range: 0=0-11, 2=0-23, etc.";
// The condition is a level, not an edge: the hint asks only for a non-zero value, unlike the clock
// input below, which must first have been 0.
constexpr const char* kWriteStrobe = "Write strobe: nz writes the 4 chord values into the Chord Page";
// Shared by the chord read box and bassd. A clock that stays non-zero counts once: the sequence 0,
// 5, 5, 0, 1 gives two new outputs.
constexpr const char* kClockInput = "Clock input: nz-after-0 generates a new output";

// clang-format off
constexpr BoxRow kCgenRows[] = {
    output(0x1B, kChordGenOutput),                         // ←
    input(0x14, CgenWord::page, kChordGenPage),                         // ¶
    input(0x1A, CgenWord::root, kValueInput),                           // →
    input(0xAF, CgenWord::interval1, kInterval),                             // »
    input(0xAF, CgenWord::interval2, kInterval),                             // »
    input(0xAF, CgenWord::interval3, kInterval),                             // »
    input(0xA2, CgenWord::normalise, kNormalize),                            // ó
    input('+', CgenWord::offset, kChordOffset),
    input(0x1D, CgenWord::sort, kSort),  // ↔
    input(0x9F, CgenWord::fold, kFold),                                 // ƒ
    input('!', CgenWord::strobe, kWriteStrobe),
};
// clang-format on

// clang-format off
constexpr BoxRow kCmakRows[] = {
    output(0x1B, kChordGenOutput),                         // ←
    input(0x14, CmakWord::page, kChordGenPage),                         // ¶
    input(0x1A, CmakWord::value1, kValueInput),                           // →
    input(0x1A, CmakWord::value2, kValueInput),                           // →
    input(0x1A, CmakWord::value3, kValueInput),                           // →
    input(0x1A, CmakWord::value4, kValueInput),                           // →
    input(0xA2, CmakWord::normalise, kNormalize),                            // ó
    input('+', CmakWord::offset, kChordOffset),
    input(0x1D, CmakWord::sort, kSort),  // ↔
    input(0x9F, CmakWord::fold, kFold),                                 // ƒ
    input('!', CmakWord::strobe, kWriteStrobe),
};
// clang-format on

// clang-format off
// cplay and cplai share one handler and one box.
constexpr BoxRow kChordReadRows[] = {
    output(0x1B, "Output: value read from addressed chord position and page"),  // ←
    input(0x03, ChordReadWord::clock, kClockInput),  // ♥
    input(0x14, ChordReadWord::page,
          "Chord Page 0-F (0-15d) where chord value is to be read"),  // ¶
    input('@', ChordReadWord::position,
          "Position or sort order (0-3) within Chord Page from which to read"),
    input(0x1D, ChordReadWord::sorted,
          "0 = above value is position; nz = it is the ascending sort order"),  // ↔
    input('+', ChordReadWord::offset, "Offset input: added to the current output"),
};
// clang-format on

// clang-format off
constexpr BoxRow kCstorRows[] = {
    output(0x1B, "Output: previous value that gets replaced by new"),       // ←
    input(0x14, CstorWord::page, "Chord Page 0-F (0-15d) where chord value is written"),  // ¶
    input('@', CstorWord::position,
          "Position (0-3) within the Chord Page where chord value is written"),
    input(0x1A, CstorWord::value,
          "Value to write into currently addressed chord position and page"),  // →
    input(0xA2, CstorWord::normalise,
          "Octave normalize: when nz, input is normalized to octave (0-11)"),  // ó
    input('+', CstorWord::offset, "Offset added to value input (added AFTER normalizing)"),
    input('!', CstorWord::strobe,
          "Strobe nz to write value input into the chord position and page"),
};
// clang-format on

// clang-format off
constexpr BoxRow kBassdRows[] = {
    output(0x1B, "Output: accumuluated pattern value"),              // ←
    input(0x03, BassdWord::clock, kClockInput),                                     // ♥
    input(0xFB, BassdWord::hold, "Hold input: when non-zero will freeze output"),  // √
    input('!', BassdWord::reset,
          "Reset: nz-after-0 causes the start value to be sent to the output"),
    input(0x1A, BassdWord::start,
          "Start value: acts as \"center\" to the generated pattern", 0x18),  // →
    input('#', BassdWord::range,
          "Range limit above & below start: resets to Start when exceeded", 0x11),
    input(0xF1, BassdWord::up_down,
          "Up/down switch: add \"+\" value if 0, subtract \"-\" value if nz"),  // ±
    input('+', BassdWord::up_step, kValueInput, 0x05),
    input('-', BassdWord::down_step, kValueInput, 0x07),
};
// clang-format on

// clang-format off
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
// clang-format on

}  // namespace

// The returned span views the static array, so it is valid for the whole run and callers must not
// try to free it. In each entry the number after the slot equals the count of input rows in its
// table: 10, 10, 5, 5, 6 and 8. The entries end at the row table and leave the later members,
// among them the click slot, at their defaults; none of these tables has value cells or arrows.
std::span<const ModuleBox> chord_boxes() { return kBoxes; }

}  // namespace zun
