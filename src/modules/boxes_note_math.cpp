// Boxes of the note-math modules: octaves, pitch classes, folding, sorting, quantising.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/note_math_words.h"

namespace zun {
namespace {

using namespace box_rows;

// Shared by the four sort values and the quant value. The random boxes have a constant of the same
// name and text, but each is local to its own source file, so an edit here leaves the other
// unchanged.
constexpr const char* kValue = "Value input: any value";
// Shared by mul12, mod12 and fold, where the offset comes after the main step, so a result may lie
// outside the 0-11 or folded range. Note 63 gives 5 from div12 and 3 from mod12; mul12 with octave
// 5 and offset 3 gives 5 * 12 + 3 = 63 again. A fold over one octave with offset 48 lands in
// 48-59.
constexpr const char* kOffset = "Offset input: added to the current output";
// The text for all eight quant candidates. With 0, 4 and 7 among them and no closer one, an input
// of 5 gives 4, which is 1 away while 7 is 2 away. No row says how many candidates are in use, so
// a shorter set can fill the rest by repeating one of its values.
constexpr const char* kCandidate = "Value to be matched with normalized input value for closest fit";

// The letters name the inputs, not their rank. With a to d at 9, 2, 7 and 4, the order is 2, 4, 7,
// 9, so index 0 gives 2 and index 3 gives 9. Equal values each keep a place: 5, 5, 2 and 8 give 5
// at both index 1 and index 2.
constexpr BoxRow kSortRows[] = {
    output(0x1B, "Output: sorted list element, as selected by index input"),  // ←
    input('@', SortWord::index, "Index input: 0-3 selects value inputs in ascending order"),
    input('a', SortWord::value_a, kValue),
    input('b', SortWord::value_b, kValue),
    input('c', SortWord::value_c, kValue),
    input('d', SortWord::value_d, kValue),
};

// The spare word keeps the last value seen.
constexpr BoxRow kDeltatRows[] = {
    output('=', "Output: 1 if absolute dif between input & last = delta, else 0"),
    input(0xFB, DeltatWord::hold, "Hold input: when non-zero will hold output to zero"),  // √
    input(0x7F, DeltatWord::delta,
          "Delta value to test for, compared with delta of last value change"),  // ⌂
    input(0x93, DeltatWord::normalise,
          "Octave normalize: when nz, input is normalized to octave (0-11)"),  // ô
    input(0x1A, DeltatWord::value,
          "Value input: change in this input gets compared with delta input"),  // →
};

// clang-format off
constexpr BoxRow kMul12Rows[] = {
    output(0x1B, "Output input multiplied 12, plus offset"),           // ←
    input(0x1A, Mul12Word::octave, "Octave value to be translated (multiplied by 12)"),  // →
    input('+', Mul12Word::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kDiv12Rows[] = {
    output(0x1B, "Output: octave number of a note (note divided by 12)"),  // ←
    input(0x1A, Div12Word::note, "Note value input: (value to be divided by 12)"),       // →
};
// clang-format on

// clang-format off
constexpr BoxRow kMod12Rows[] = {
    output(0x1B, "Output: (base note plus an offset)"),                       // ←
    input(0x1A, Mod12Word::note, "Note value input: (value to be normalized to 0-11 range)"),  // →
    input('+', Mod12Word::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kFoldRows[] = {
    output(0x1B, "Output (note value folded into a given octave range, plus offset)"),  // ←
    input(0x1A, FoldWord::note, "Note value input to be folded"),  // →
    input(0x93, FoldWord::octaves, "Octaves in fold range: 0 folds 0-11; 1 folds 0-23, etc."),  // ô
    input('+', FoldWord::offset, kOffset),
};
// clang-format on

// clang-format off
constexpr BoxRow kQuantRows[] = {
    output(0x1B, "Output: the quantize value most closely matching the input value"),  // ←
    input(0x1A, QuantWord::value, kValue),  // →
    input(0xF6, QuantWord::normalise,
          "Normalize: if nz, value input is divided by this before matching"),  // ÷
    input('a', QuantWord::candidate_a, kCandidate),
    input('b', QuantWord::candidate_b, kCandidate),
    input('c', QuantWord::candidate_c, kCandidate),
    input('d', QuantWord::candidate_d, kCandidate),
    input('e', QuantWord::candidate_e, kCandidate),
    input('f', QuantWord::candidate_f, kCandidate),
    input('g', QuantWord::candidate_g, kCandidate),
    input('h', QuantWord::candidate_h, kCandidate),
};
// clang-format on

constexpr ModuleBox kBoxes[] = {
    {"sort", 0x1D, Slot::sort, 5, kFrameColon,  // ↔
     "sort: Sorts 4 inputs in ascending order", kSortRows},
    {"deltat", 0xA6, Slot::deltat, 4, kFrameDiamond,  // ª
     "deltat: Delta Test, used to test for specific intervals", kDeltatRows},
    {"mul12", 0xF8, Slot::mul12, 2, kFrameColon,  // °
     "mul12: Translate octave number to note value", kMul12Rows},
    {"div12", 0xF6, Slot::div12, 1, kFrameColon,  // ÷
     "div12: octave of note (input divided by 12 to give octave number)", kDiv12Rows},
    {"mod12", 0xA2, Slot::mod12, 2, kFrameColon,  // ó
     "mod12: octave normalize: keeps notes within 1 octave range", kMod12Rows},
    {"fold", 0xF4, Slot::fold, 3, kFrameColon,  // ⌠
     "fold: note value adjusted to be within a range, plus offset", kFoldRows},
    {"quant", 0xFC, Slot::quant, 10, kFrameColon,  // ⁿ
     "quant: Quantize to nearest of 8 values", kQuantRows},
};

}  // namespace

// The view covers static data, so callers may keep it, and its length follows the array when an
// entry is added. An entry ties together a name, a handler slot and a row table that must belong
// to the same module. Deltat is the one box here with a '=' output label, and it also takes the
// diamond frame where the others take the colon.
std::span<const ModuleBox> note_math_boxes() { return kBoxes; }

}  // namespace zun
