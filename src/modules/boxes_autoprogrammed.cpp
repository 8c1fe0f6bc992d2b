// The boxes of the autoprogrammed value modules: the plain values pcouta to pcoutf, the
// scalers pcoutg and pcouth, the slews pcoutw to pcoutz and the adder switches psadde to psaddh.

#include "modules/autoprogrammed_words.h"
#include "modules/box_row_builders.h"
#include "modules/box_row_extras.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::value_cells;

// Builds, at compile time, the box descriptions for the autoprogrammed modules. Each row table
// pairs a mark and a hint text with a word of the module's data, and the entries of kBoxes tie a
// table to a module's name, its handler slot and its click slot. Modules with the same layout
// share one table, so an edit to a table changes several boxes at once. autoprogrammed_boxes at
// the end is the way out to the rest of the program; the tables themselves stay private to the
// unnamed namespace.
constexpr const char* kValueOutput = "Output: autoprogram value previously set by magenta input";
// Used by both the plain and the stepper tables, where it labels PcoutaWord::value. That word is
// set through value_cells and not through an input row.
constexpr const char* kValueSet = "Magenta (manual) input sets autoprogram value";
// Shared by the six adder input rows, four in the first adder table and two in the second, so the
// wording must suit either box.
constexpr const char* kAdderInput = "Value input: added to output when highlighted";
// One switch word serves the whole box: the adder tables have a single arrows row however many
// inputs they list.
constexpr const char* kAdderSwitch = "Up/Down Switch: autoprogrammed switch to control inputs";
// Only highlighted inputs count towards the sum. With 10h and 05h highlighted and 20h not, the
// hint promises 15h.
constexpr const char* kAdderOutput = "Output: Sum of all switched (highlighted) inputs";

// Used by pcouta to pcoutd. The box has a single data word, which agrees with the 1 in their
// kBoxes entries; a further word here would need that number looked at too.
constexpr BoxRow kValueRows[] = {
    output(0x1B, kValueOutput),  // ←
    value_cells('#', PcoutaWord::value, kValueSet),
};

// clang-format off
// The arrows step the same value as the magenta cells above them.
constexpr BoxRow kStepperRows[] = {
    output(0x1B, kValueOutput),  // ←
    value_cells('#', PcoutaWord::value, kValueSet),
    arrows(0x09, PcoutaWord::value,
          "UP/Down stepper increments/decrements autoprogrammed value"),  // ○
};
// clang-format on

// clang-format off
// The scale is the spare word, after the one input word.
constexpr BoxRow kScalerRows[] = {
    output(0x1B, "Output: input scaled by value at autoprogram (magenta) input"),  // ←
    input(0x1A, PcoutgWord::input, "Value input: any value"),  // →
    value_cells('%', kSpareWord,
                "Scale: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%"),
};
// clang-format on

constexpr BoxRow kSlewRows[] = {
    output(0x1B, "Output: slew from previous val to current, according to time val"),  // ←
    value_cells('#', PcoutwWord::target, "Magenta (manual) input sets autoprogramed slew target value"),
    value_cells('s', PcoutwWord::time, "Magenta (manual) input sets autoprogramed slew time; 0=no slew"),
};

// Used by psadde and psaddf. Four input words and the switch word make five, the number in both
// kBoxes entries. The two-input table below follows the same pattern with three, so adding or
// dropping an input means changing the table, the word names and that number together.
constexpr BoxRow kAdder4Rows[] = {
    output(0x1B, kAdderOutput),  // ←
    input('+', PsaddeWord::input1, kAdderInput),
    input('+', PsaddeWord::input2, kAdderInput),
    input('+', PsaddeWord::input3, kAdderInput),
    input('+', PsaddeWord::input4, kAdderInput),
    arrows(0x09, PsaddeWord::switches, kAdderSwitch),  // ○
};

// clang-format off
constexpr BoxRow kAdder2Rows[] = {
    output(0x1B, kAdderOutput),  // ←
    input('+', PsaddgWord::input1, kAdderInput),
    input('+', PsaddgWord::input2, kAdderInput),
    arrows(0x09, PsaddgWord::switches, kAdderSwitch),  // ○
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"pcouta", 0x41, Slot::pcouta, 1, kFrameColon, "pcouta: Autoprogrammed value", kValueRows,
     {}, Slot::click_pcouta_to_pcoutf},
    {"pcoutb", 0x42, Slot::pcoutb, 1, kFrameColon, "pcoutb: Autoprogrammed value", kValueRows,
     {}, Slot::click_pcouta_to_pcoutf},
    {"pcoutc", 0x43, Slot::pcoutc, 1, kFrameColon, "pcoutc: Autoprogrammed value", kValueRows,
     {}, Slot::click_pcouta_to_pcoutf},
    {"pcoutd", 0x44, Slot::pcoutd, 1, kFrameColon, "pcoutd: Autoprogrammed value", kValueRows,
     {}, Slot::click_pcouta_to_pcoutf},
    {"pcoute", 0x45, Slot::pcoute, 1, kFrameColon,
     "pcoute: Autoprogrammed value with up/down stepper",
     kStepperRows, {}, Slot::click_pcouta_to_pcoutf},
    {"pcoutf", 0x46, Slot::pcoutf, 1, kFrameColon,
     "pcoutf: Autoprogrammed value with up/down stepper",
     kStepperRows, {}, Slot::click_pcouta_to_pcoutf},
    {"pcoutg", 0x47, Slot::pcoutg, 1, kFrameColon, "pcoutg: Autoprogrammed scale of an input value",
     kScalerRows, {}, Slot::click_pcoutg_pcouth},
    {"pcouth", 0x48, Slot::pcouth, 1, kFrameColon, "pcouth: Autoprogrammed scale of an input value",
     kScalerRows, {}, Slot::click_pcoutg_pcouth},
    {"pcoutw", 0x57, Slot::pcoutw, 5, kFrameColon,
     "pcoutw: Autoprogrammed slew triggered by a.p. value change", kSlewRows,
     {}, Slot::click_pcoutw_to_pcoutz},
    {"pcoutx", 0x58, Slot::pcoutx, 5, kFrameColon,
     "pcoutx: Autoprogrammed slew triggered by a.p. value change", kSlewRows,
     {}, Slot::click_pcoutw_to_pcoutz},
    {"pcouty", 0x59, Slot::pcouty, 5, kFrameColon,
     "pcouty: Autoprogrammed slew triggered by a.p. value change", kSlewRows,
     {}, Slot::click_pcoutw_to_pcoutz},
    {"pcoutz", 0x5A, Slot::pcoutz, 5, kFrameColon,
     "pcoutz: Autoprogrammed slew triggered by a.p. value change", kSlewRows,
     {}, Slot::click_pcoutw_to_pcoutz},
    {"psadde", 0x65, Slot::psadde, 5, kFrameColon,
     "psadde: Autoprogrammed Adder Switch with 4 inputs",
     kAdder4Rows, {}, Slot::click_psadde_psaddf},
    {"psaddf", 0x66, Slot::psaddf, 5, kFrameColon,
     "psaddf: Autoprogrammed Adder Switch with 4 inputs",
     kAdder4Rows, {}, Slot::click_psadde_psaddf},
    {"psaddg", 0x67, Slot::psaddg, 3, kFrameColon,
     "psaddg: Autoprogrammed Adder Switch with 2 inputs",
     kAdder2Rows, {}, Slot::click_psaddg_psaddh},
    {"psaddh", 0x68, Slot::psaddh, 3, kFrameColon,
     "psaddh: Autoprogrammed Adder Switch with 2 inputs",
     kAdder2Rows, {}, Slot::click_psaddg_psaddh},
};
// clang-format on

}  // namespace

// The span points at the static kBoxes array, so nothing is copied and it stays valid for the
// whole run; its length, now 16, follows the array. Modules of one family name the same click slot
// even when their tables differ: pcoutd has no arrows row and pcoute has one, yet both use
// click_pcouta_to_pcoutf, so a change to either layout has to suit that one slot.
std::span<const ModuleBox> autoprogrammed_boxes() { return kBoxes; }

}  // namespace zun
