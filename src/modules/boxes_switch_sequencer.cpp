// The boxes of the switch sequencers: the indexed zseq, yseq, xseq and wseq, the
// autoprogrammed xpseq, pswch and pswcho, and the plain switches passt and passq.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/switch_sequencer_words.h"

namespace zun {
namespace {

using namespace box_rows;

// Sets out the boxes of modules that route one of several inputs to a single output. They differ
// in what makes the choice: an index input, a switch worked by clicking, or a plain input tested
// for zero. The row arrays bind each glyph to a named word of the module, and the box table adds
// the name, handler slot and title. Modules with a clickable switch also carry a second slot for
// the click, which has to match the module of the entry. The table leaves through one function as
// a read-only span.
constexpr const char* kStageOutput = "Output: the value from the stage given by the index";
// Shared by pswch and pswcho, whose pads are each bound to the selection word of their own module.
// The choice is therefore kept in a word like the other inputs, unlike a pad bound to kNoWord.
// With a = 10, b = 20 and offset 3, choosing b gives 20 from pswch and 23 from pswcho.
constexpr const char* kSwitchPad = "Set input to \"a\" or \"b\" - autoprogrammed";

// The stage last lit lives in the spare word of the indexed sequencers and xpseq.
constexpr BoxRow kZseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', ZseqWord::index, "Index: values from 0 to F to choose the stage"),
    input('0', ZseqWord::stage0, "Stage input 0"),
    input('1', ZseqWord::stage1, "Stage input 1"),
    input('2', ZseqWord::stage2, "Stage input 2"),
    input('3', ZseqWord::stage3, "Stage input 3"),
    input('4', ZseqWord::stage4, "Stage input 4"),
    input('5', ZseqWord::stage5, "Stage input 5"),
    input('6', ZseqWord::stage6, "Stage input 6"),
    input('7', ZseqWord::stage7, "Stage input 7"),
    input('8', ZseqWord::stage8, "Stage input 8"),
    input('9', ZseqWord::stage9, "Stage input 9"),
    input('A', ZseqWord::stageA, "Stage input A (10)"),
    input('B', ZseqWord::stageB, "Stage input B (11)"),
    input('C', ZseqWord::stageC, "Stage input C (12)"),
    input('D', ZseqWord::stageD, "Stage input D (13)"),
    input('E', ZseqWord::stageE, "Stage input E (14)"),
    input('F', ZseqWord::stageF, "Stage input F (15)"),
};

// The glyph of a stage row is the index value that selects it: index 5 takes the row marked '5',
// bound to stage5. The index row and eight stage rows make nine words, the number given in this
// module's box entry; a stage added or removed here has to be matched there and in the index text.
constexpr BoxRow kYseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', YseqWord::index, "Index: values from 0 to 7 to choose the stage"),
    input('0', YseqWord::stage0, "Stage input 0"),
    input('1', YseqWord::stage1, "Stage input 1"),
    input('2', YseqWord::stage2, "Stage input 2"),
    input('3', YseqWord::stage3, "Stage input 3"),
    input('4', YseqWord::stage4, "Stage input 4"),
    input('5', YseqWord::stage5, "Stage input 5"),
    input('6', YseqWord::stage6, "Stage input 6"),
    input('7', YseqWord::stage7, "Stage input 7"),
};

// Four stages plus the index make the 5 in the box entry. The xpseq box also has 5, but reaches it
// another way: it has no index row, and its fifth word is the selection moved by the arrows.
constexpr BoxRow kXseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', XseqWord::index, "Index: values from 0 to 3 to choose the stage"),
    input('0', XseqWord::stage0, "Stage input 0"),
    input('1', XseqWord::stage1, "Stage input 1"),
    input('2', XseqWord::stage2, "Stage input 2"),
    input('3', XseqWord::stage3, "Stage input 3"),
};

// Two stages and the index give the 3 in the box entry. This box states an index of exactly 0 or
// 1, while passt describes a zero test: there a select value of 7 chooses slot 2 just as 1 does.
// In passq the choice rests on the result of two AND inputs, which share the glyph '&', so only
// the words and1 and and2 tell those rows apart.
constexpr BoxRow kWseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', WseqWord::index, "Index: value either 0 or 1 to choose the stage"),
    input('0', WseqWord::stage0, "Stage input 0"),
    input('1', WseqWord::stage1, "Stage input 1"),
};

// clang-format off
constexpr BoxRow kXpseqRows[] = {
    output(0x1B, "Output: the value from the stage selected by up/down switch"),  // ←
    input('0', XpseqWord::stage0, "Stage input 0"),
    input('1', XpseqWord::stage1, "Stage input 1"),
    input('2', XpseqWord::stage2, "Stage input 2"),
    input('3', XpseqWord::stage3, "Stage input 3"),
    arrows(0x09, XpseqWord::selection,
          "Up/Down Switch: autoprogrammed switch to change input stage."),  // ○
};
// clang-format on

// clang-format off
constexpr BoxRow kPswchRows[] = {
    output(0x1B, "Output: unmodified copy of the selected input"),  // ←
    input('a', PswchWord::a, "\"a\" value input"),
    input('b', PswchWord::b, "\"b\" value input"),
    pad(0x09, PswchWord::selection, kSwitchPad),  // ○
};
// clang-format on

constexpr BoxRow kPswchoRows[] = {
    output(0x1B, "Output: selected input plus the offset"),  // ←
    input('a', PswchoWord::a, "\"a\" value input"),
    input('b', PswchoWord::b, "\"b\" value input"),
    input('+', PswchoWord::offset, "Offset: added to \"a\" or \"b\" value"),
    pad(0x09, PswchoWord::selection, kSwitchPad),  // ○
};

// clang-format off
constexpr BoxRow kPasstRows[] = {
    output(0x1B, "Output: unmodified copy of the input"),                              // ←
    input(0xAB, PasstWord::select,
          "Switch; 0 input uses slot 1 as input: non-zero uses 2 as input"),  // ½
    input('1', PasstWord::slot1, "Input slot 1"),
    input('2', PasstWord::slot2, "Input slot 2"),
};
// clang-format on

constexpr BoxRow kPassqRows[] = {
    output(0x1B, "Output: value at input 1 if AND is 0, input 2 if non zero"),  // ←
    input('&', PassqWord::and1, "Switch AND input: result of the 2 AND's toggles switch"),
    input('&', PassqWord::and2, "Switch AND input: result of the 2 AND's toggles switch"),
    input('1', PassqWord::value1, "Value input: goes to output if AND result = 0"),
    input('2', PassqWord::value2, "Value input: goes to output if AND result = non zero"),
};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"zseq", 0x7A, Slot::zseq, 17, kFrameColon,
     "zseq: 16-slot switch/sequencer: store & use 16 values or inputs", kZseqRows},
    {"yseq", 0x79, Slot::yseq, 9, kFrameColon,
     "yseq: 8-slot switch/sequencer: store & use 8 values or inputs", kYseqRows},
    {"xseq", 0x78, Slot::xseq, 5, kFrameColon,
     "xseq: 4-slot switch/sequencer: store & use 4 values or inputs", kXseqRows},
    {"wseq", 0x77, Slot::wseq, 3, kFrameColon,
     "wseq: 2-slot switch/sequencer: store & use 2 values or inputs", kWseqRows},
    {"xpseq", 0x76, Slot::xpseq, 5, kFrameColon, "xpseq: autoprogrammed 4-slot switch/sequencer",
     kXpseqRows, {}, Slot::click_xpseq},
    {"pswch", 0xC9, Slot::pswch, 3, kFrameColon, "pswch: autoprogrammed 2-input switch", kPswchRows,
     {}, Slot::click_pswch},
    {"pswcho", 0xBB, Slot::pswcho, 4, kFrameColon,
     "pswcho: autoprogrmaed 2-input switch w add offset",
     kPswchoRows, {}, Slot::click_pswcho},
    {"passt", 0xD6, Slot::passt, 3, kFrameColon, "passt: 2-input switch", kPasstRows},
    {"passq", 0xB7, Slot::passq, 4, kFrameColon,
     "passq: toggle switch - 1 of 2 inputs switched by AND",
     kPassqRows},
};
// clang-format on

}  // namespace

// The span refers to static storage and stays valid for the whole run. Entries are filled by
// position: xpseq, pswch and pswcho need an empty {} after their rows so that the click slot lands
// in its own member. The other six stop after the rows and leave the later members at their
// defaults. A new entry with a click slot must keep that placeholder.
std::span<const ModuleBox> switch_sequencer_boxes() { return kBoxes; }

}  // namespace zun
