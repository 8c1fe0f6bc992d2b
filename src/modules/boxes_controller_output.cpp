// The boxes of the controller and program outputs: the channel strips chanl, chanz and chans,
// ctrlo, patcho, and mapo, the editor of the controller numbers that chanl sends.

#include "modules/box_row_builders.h"
#include "modules/box_row_extras.h"
#include "modules/controller_output_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::value_cells;

// Describes the boxes of modules that send controller, pitch bend, aftertouch and program values
// to MIDI. The channel strips gather many such values in one box, ctrlo and patcho send a single
// kind, and mapo sets which controller numbers chanl uses. Tables pair marks and hints with data
// words, kBoxes binds them to handler and click slots, and controller_output_boxes returns the
// result. Channels count from 0 here, so 0Fh is channel 16.
constexpr const char* kChannel = "MIDI channel number (0-1F = 1-32)";
// Used by the strips only. Their channel rows pass no default, because the starting value depends
// on the module's number and a constant in a shared table could not express it.
constexpr const char* kStripChannel = "MIDI channel number (0-1F = 1-32); defaults to module number";
// Going back to zero is more than a release: every value of the strip is sent again, which is a
// way to bring a receiving device up to date.
constexpr const char* kStripHold = "Hold: Nonzero deactivates; zero (re)sends all values to MIDI";
// Zero is a value that gets sent, not an off setting. To silence the message the input must be 80h
// or more, beyond the 7-bit range of MIDI data.
constexpr const char* kAftertouch = "Channel aftertouch: range 0-7F; > 7F inhibits output";
// The whole byte is in use, so no value is left over to inhibit output. The rows pass 80h as the
// default because 0 would be a full downward bend.
constexpr const char* kPitchBend = "Pitch Bend: range 0-FF; 80 = no bend";
// In chanl the offset input above this row is added to it; chanz and chans have no such offset.
constexpr const char* kApProgram = "Autoprogrammed MIDI Program Change input";
// "Above" ties this text to the row order: the arrows must stay directly below the program cells.
// They have a word of their own, unlike the steppers of pcoute and pcoutf, whose arrows name the
// value word itself.
constexpr const char* kProgramArrows = "UP/Down switch for autoprogrammed Program Change input above";

// clang-format off
// The defaults 80h, 63h and 3Fh are what the first run sets.
constexpr BoxRow kChanlRows[] = {
    input('c', ChanlWord::channel, kStripChannel),
    input(0xFB, ChanlWord::hold, kStripHold),  // √
    input('a', ChanlWord::pressure, kAftertouch),
    input('b', ChanlWord::bend, kPitchBend, 0x80),
    input('V', ChanlWord::controller1,
          "Control Change (7=Volume), remappable, range 0-7F, > 7F inhibits", 0x63),
    input('P', ChanlWord::controller2,
          "Control Change (10/0A=Pan), remappable, range 0-7F, > 7F inhibits", 0x3F),
    input('A', ChanlWord::controller3,
          "Control Change (1=Mod Wheel), remappable, 0-7F, > 7F inhibits"),
    input('B', ChanlWord::controller4,
          "Control Change (2=Breath ctl), remappable, 0-7F, > 7F inhibits"),
    input('C', ChanlWord::controller5,
          "Control Change (4=Foot ctl), remappable, 0-7F, > 7F inhibits"),
    input('D', ChanlWord::controller6,
          "Control Change (5=Portamento), remappable, 0-7F, > 7F inhibits"),
    input('1', ChanlWord::switch1,
          "Control Switch (65=Porta Swch), remappable, 0-nz, > 7F inhibits"),
    input('2', ChanlWord::switch2,
          "Control Switch (66=Sust Swtch), remappable, 0-nz, > 7F inhibits"),
    input(0x9E, ChanlWord::program_offset,
          "Program Change offset, added to autoprogrammed input below"),  // ₧
    value_cells(0x9E, ChanlWord::program, kApProgram),  // ₧
    arrows(0x9E, ChanlWord::arrows, kProgramArrows),  // ₧
};
// clang-format on

// clang-format off
// chanz and chans.
constexpr BoxRow kChanzRows[] = {
    input('c', FixedStripWord::channel, kStripChannel),
    input(0xFB, FixedStripWord::hold, kStripHold),  // √
    input('a', FixedStripWord::pressure, kAftertouch),
    input('b', FixedStripWord::bend, kPitchBend, 0x80),
    input('M', FixedStripWord::modulation,
          "Modulation Wheel (ctrl chng 1): range 0-7F, > 7F inhibits"),
    input('V', FixedStripWord::volume, "Volume (ctrl chng 7): range 0-7F, > 7F inhibits", 0x63),
    input('P', FixedStripWord::pan,
          "Pan (ctrl chng 10/0A): range 0-7F, 3F=center, > 7F inhibits", 0x3F),
    input('p', FixedStripWord::pan_reverse,
          "Pan reverse switch: non zero causes Pan to reverse direction"),
    value_cells(0x9E, FixedStripWord::program, kApProgram),   // ₧
    arrows(0x9E, FixedStripWord::arrows, kProgramArrows),   // ₧
};
// clang-format on

constexpr BoxRow kCtrloRows[] = {
    input('c', CtrloWord::channel, kChannel),
    input('#', CtrloWord::controller, "Control change number to send"),
    input(0x1A, CtrloWord::value, "Control change value to send"),  // →
};

// Sending depends on a change: an input of 5, 5, 6 causes one message on the step to 6, not one
// for each calculation. The output passes the value on, so further modules can follow it.
constexpr BoxRow kPatchoRows[] = {
    output(0x1B, "Output is copy of value input"),  // ←
    input('c', PatchoWord::channel, kChannel),
    input(0x1A, PatchoWord::program, "Program change input: any change sends value to MIDI"),  // →
};

// The eight cells carry the same marks, in the same order, as the remappable rows of chanl, so the
// two tables should be edited together. Setting V from 7 to 0Bh, for example, makes the V row of
// chanl send controller 11. The defaults are stated only in the hints; no row passes one.
constexpr BoxRow kMapoRows[] = {
    value_cells('V', MapoWord::volume, "Volume: default = 7"),
    value_cells('P', MapoWord::pan, "Pan: default = 0A/10"),
    value_cells('A', MapoWord::controller_a, "Control change A: default = 1 (Modulation Wheel)"),
    value_cells('B', MapoWord::controller_b, "Control change B: default = 2 (Breath control)"),
    value_cells('C', MapoWord::controller_c, "Control change C: default = 4 (Foot controller)"),
    value_cells('D', MapoWord::controller_d, "Control change D: default = 5 (Portamento time)"),
    value_cells('1', MapoWord::switch1, "Control switch 1: default = 41h/65d (Portamento switch)"),
    value_cells('2', MapoWord::switch2, "Control switch 2: default = 42h/66d (Sustain switch)"),
};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"chanl", 0x9A, Slot::chanl, 20, kFrameMidiOut,  // Ü
     "chanl: MIDI Control Output: control values mapped with \"mapo\" mod", kChanlRows,
     {}, Slot::click_chanl},
    {"chanz", 0x75, Slot::chanz, 18, kFrameMidiOut,
     "chanz: MIDI Control Output with fixed Control Change numbers", kChanzRows,
     {}, Slot::click_chans_chanz},
    {"chans", 0x55, Slot::chans, 12, kFrameMidiOut,
     "chans: MIDI Control Output with fixed Control Change numbers", kChanzRows,
     {}, Slot::click_chans_chanz},
    {"ctrlo", 0x1B, Slot::ctrlo, 3, kFrameColon,
     "ctrlo: Send Control Change to MIDI", kCtrloRows},  // ←
    {"patcho", 0x9E, Slot::patcho, 2, kFrameColon,
     "patcho: Send MIDI Program Change", kPatchoRows},  // ₧
    {"mapo", 0x81, Slot::mapo, 8, kFrameColon,  // ü
     "mapo: Remap MIDI control change numbers for \"chanl\" module", kMapoRows,
     {}, Slot::click_mapo, Instances::single},
};
// clang-format on

}  // namespace

// Returns a view of the six static entries. chanz and chans share rows and click slot yet carry 18
// and 12 after their slots, and chanl has 20 for 15 rows, so those numbers do not follow from the
// tables. Boxes with value cells or arrows name a click slot, while ctrlo and patcho have neither.
// mapo alone is marked Instances::single, which fits its role as one map for the chanl modules.
std::span<const ModuleBox> controller_output_boxes() { return kBoxes; }

}  // namespace zun
