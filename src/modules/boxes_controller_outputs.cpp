// The boxes of the controller and program outputs: the channel strips chanl, chanz and chans,
// ctrlo, patcho, and mapo, the editor of the controller numbers that chanl sends.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/box_row_extras.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::value_cells;

// Builds constant tables describing six boxes and hands them out as one span. Each input row ties
// a label byte to a word of its module's enum and a help text, so the word, not the label, decides
// which value the row stands for. The table at the end joins rows, code byte, slot and frame.
// Boxes whose rows use value_cells or arrows also name a click slot; ctrlo and patcho have
// neither. The three strips take this frame byte, the others kFrameColon.
constexpr uint8_t kFrameMidiOut = 0x07;  // •, drawn in red

constexpr const char* kChannel = "MIDI channel number (0-1F = 1-32)";
constexpr const char* kStripChannel =
    "MIDI channel number (0-1F = 1-32); defaults to module number";
constexpr const char* kStripHold = "Hold: Nonzero deactivates; zero (re)sends all values to MIDI";
constexpr const char* kAftertouch = "Channel aftertouch: range 0-7F; > 7F inhibits output";
constexpr const char* kPitchBend = "Pitch Bend: range 0-FF; 80 = no bend";
constexpr const char* kApProgram = "Autoprogrammed MIDI Program Change input";
constexpr const char* kProgramArrows =
    "UP/Down switch for autoprogrammed Program Change input above";

// The defaults 80h, 63h and 3Fh are what the first run sets. Words 16-20 and the spare word
// hold the last values sent; the arrows' own word 15 is not used.
constexpr BoxRow kChanlRows[] = {
    input('c', 1, kStripChannel),
    input(0xFB, 2, kStripHold),  // √
    input('a', 3, kAftertouch),
    input('b', 4, kPitchBend, 0x80),
    input('V', 5, "Control Change (7=Volume), remappable, range 0-7F, > 7F inhibits", 0x63),
    input('P', 6, "Control Change (10/0A=Pan), remappable, range 0-7F, > 7F inhibits", 0x3F),
    input('A', 7, "Control Change (1=Mod Wheel), remappable, 0-7F, > 7F inhibits"),
    input('B', 8, "Control Change (2=Breath ctl), remappable, 0-7F, > 7F inhibits"),
    input('C', 9, "Control Change (4=Foot ctl), remappable, 0-7F, > 7F inhibits"),
    input('D', 10, "Control Change (5=Portamento), remappable, 0-7F, > 7F inhibits"),
    input('1', 11, "Control Switch (65=Porta Swch), remappable, 0-nz, > 7F inhibits"),
    input('2', 12, "Control Switch (66=Sust Swtch), remappable, 0-nz, > 7F inhibits"),
    input(0x9E, 13, "Program Change offset, added to autoprogrammed input below"),  // ₧
    value_cells(0x9E, 14, kApProgram),                                               // ₧
    arrows(0x9E, 15, kProgramArrows),                                                // ₧
};

// chanz and chans; the arrows' own word 10 is not used, the words after it hold the last
// values sent.
constexpr BoxRow kChanzRows[] = {
    input('c', 1, kStripChannel),
    input(0xFB, 2, kStripHold),  // √
    input('a', 3, kAftertouch),
    input('b', 4, kPitchBend, 0x80),
    input('M', 5, "Modulation Wheel (ctrl chng 1): range 0-7F, > 7F inhibits"),
    input('V', 6, "Volume (ctrl chng 7): range 0-7F, > 7F inhibits", 0x63),
    input('P', 7, "Pan (ctrl chng 10/0A): range 0-7F, 3F=center, > 7F inhibits", 0x3F),
    input('p', 8, "Pan reverse switch: non zero causes Pan to reverse direction"),
    value_cells(0x9E, 9, kApProgram),   // ₧
    arrows(0x9E, 10, kProgramArrows),   // ₧
};

// The spare word keeps the last value sent.
constexpr BoxRow kCtrloRows[] = {
    input('c', 1, kChannel),
    input('#', 2, "Control change number to send"),
    input(0x1A, 3, "Control change value to send"),  // →
};

// The spare word keeps the last program sent.
constexpr BoxRow kPatchoRows[] = {
    output(0x1B, "Output is copy of value input"),  // ←
    input('c', 1, kChannel),
    input(0x1A, 2, "Program change input: any change sends value to MIDI"),  // →
};

// Not autoprogrammed: each row's word keeps the controller number it shows.
constexpr BoxRow kMapoRows[] = {
    value_cells('V', 1, "Volume: default = 7"),
    value_cells('P', 2, "Pan: default = 0A/10"),
    value_cells('A', 3, "Control change A: default = 1 (Modulation Wheel)"),
    value_cells('B', 4, "Control change B: default = 2 (Breath control)"),
    value_cells('C', 5, "Control change C: default = 4 (Foot controller)"),
    value_cells('D', 6, "Control change D: default = 5 (Portamento time)"),
    value_cells('1', 7, "Control switch 1: default = 41h/65d (Portamento switch)"),
    value_cells('2', 8, "Control switch 2: default = 42h/66d (Sustain switch)"),
};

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

}  // namespace

// The span owns nothing; it points at kBoxes, which has static storage and so stays valid for the
// whole run. Its length comes from the array, so a new entry needs no count. chanz and chans share
// rows and click slot, but differ in code byte, slot and number (18 and 12).
std::span<const ModuleBox> controller_output_boxes() { return kBoxes; }

}  // namespace zun
