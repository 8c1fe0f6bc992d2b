// The boxes of the switch sequencers: the indexed zseq, yseq, xseq and wseq, the
// autoprogrammed xpseq, pswch and pswcho, and the plain switches passt and passq.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;

// Lays out the boxes of the switching modules as constant tables, with the words of each module
// given as plain numbers. The output row takes no number, and the inputs count up from 1 in the
// order they are listed. These numbers are the only link between a row and its word, so moving or
// inserting a row means checking each number after it. The box table collects the row arrays with
// their slots and titles, and one function returns it as a span.
constexpr const char* kStageOutput = "Output: the value from the stage given by the index";
// Used for the pads of pswch and pswcho, whose word comes after the value inputs and so differs: 3
// in the first, 4 in the second.
constexpr const char* kSwitchPad = "Set input to \"a\" or \"b\" - autoprogrammed";

// The stage last lit lives in the spare word of the indexed sequencers and xpseq.
constexpr BoxRow kZseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', 1, "Index: values from 0 to F to choose the stage"),
    input('0', 2, "Stage input 0"),
    input('1', 3, "Stage input 1"),
    input('2', 4, "Stage input 2"),
    input('3', 5, "Stage input 3"),
    input('4', 6, "Stage input 4"),
    input('5', 7, "Stage input 5"),
    input('6', 8, "Stage input 6"),
    input('7', 9, "Stage input 7"),
    input('8', 10, "Stage input 8"),
    input('9', 11, "Stage input 9"),
    input('A', 12, "Stage input A (10)"),
    input('B', 13, "Stage input B (11)"),
    input('C', 14, "Stage input C (12)"),
    input('D', 15, "Stage input D (13)"),
    input('E', 16, "Stage input E (14)"),
    input('F', 17, "Stage input F (15)"),
};

// Stage n sits in word n + 2, because word 1 is the index: index 5 means the row marked '5', which
// is word 7. The last stage, 7, is word 9.
constexpr BoxRow kYseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', 1, "Index: values from 0 to 7 to choose the stage"),
    input('0', 2, "Stage input 0"),
    input('1', 3, "Stage input 1"),
    input('2', 4, "Stage input 2"),
    input('3', 5, "Stage input 3"),
    input('4', 6, "Stage input 4"),
    input('5', 7, "Stage input 5"),
    input('6', 8, "Stage input 6"),
    input('7', 9, "Stage input 7"),
};

// Follows the same n + 2 rule, so stage 3 ends the box at word 5.
constexpr BoxRow kXseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', 1, "Index: values from 0 to 3 to choose the stage"),
    input('0', 2, "Stage input 0"),
    input('1', 3, "Stage input 1"),
    input('2', 4, "Stage input 2"),
    input('3', 5, "Stage input 3"),
};

// Stages 0 and 1 are words 2 and 3; the index value itself is not a word number.
constexpr BoxRow kWseqRows[] = {
    output(0x1B, kStageOutput),  // ←
    input('@', 1, "Index: value either 0 or 1 to choose the stage"),
    input('0', 2, "Stage input 0"),
    input('1', 3, "Stage input 1"),
};

// Word 5 is the autoprogrammer word of the arrows.
constexpr BoxRow kXpseqRows[] = {
    output(0x1B, "Output: the value from the stage selected by up/down switch"),  // ←
    input('0', 1, "Stage input 0"),
    input('1', 2, "Stage input 1"),
    input('2', 3, "Stage input 2"),
    input('3', 4, "Stage input 3"),
    arrows(0x09, 5, "Up/Down Switch: autoprogrammed switch to change input stage."),  // ○
};

// The pad's word is the autoprogrammer word.
constexpr BoxRow kPswchRows[] = {
    output(0x1B, "Output: unmodified copy of the selected input"),  // ←
    input('a', 1, "\"a\" value input"), input('b', 2, "\"b\" value input"),
    pad(0x09, 3, kSwitchPad),  // ○
};

// The offset takes word 3, which pushes the pad to word 4. Copying the pad row from kPswchRows
// without changing its number would bind the pad to the offset.
constexpr BoxRow kPswchoRows[] = {
    output(0x1B, "Output: selected input plus the offset"),  // ←
    input('a', 1, "\"a\" value input"),
    input('b', 2, "\"b\" value input"),
    input('+', 3, "Offset: added to \"a\" or \"b\" value"),
    pad(0x09, 4, kSwitchPad),  // ○
};

// Slot labels run one behind the words, since the select input is word 1: slot 1 is word 2 and
// slot 2 is word 3. Any non-zero select value chooses slot 2.
constexpr BoxRow kPasstRows[] = {
    output(0x1B, "Output: unmodified copy of the input"),                              // ←
    input(0xAB, 1, "Switch; 0 input uses slot 1 as input: non-zero uses 2 as input"),  // ½
    input('1', 2, "Input slot 1"),
    input('2', 3, "Input slot 2"),
};

// Both switch rows show '&' with the same text, so words 1 and 2 are all that separates them. The
// value inputs marked '1' and '2' are words 3 and 4.
constexpr BoxRow kPassqRows[] = {
    output(0x1B, "Output: value at input 1 if AND is 0, input 2 if non zero"),  // ←
    input('&', 1, "Switch AND input: result of the 2 AND's toggles switch"),
    input('&', 2, "Switch AND input: result of the 2 AND's toggles switch"),
    input('1', 3, "Value input: goes to output if AND result = 0"),
    input('2', 4, "Value input: goes to output if AND result = non zero"),
};

// In each entry the fourth member equals the highest word number used by its rows, for example 17
// for zseq and 4 for pswcho. A row added with a new word therefore needs that number raised too.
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

}  // namespace

// The table lives for the whole run, so the returned span needs no copy. Its order is the order of
// the entries in kBoxes.
std::span<const ModuleBox> switch_sequencer_boxes() { return kBoxes; }

}  // namespace zun
