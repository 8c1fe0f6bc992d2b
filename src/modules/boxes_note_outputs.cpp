// The boxes of the note outputs noteo and noteo2. Neither has an output row; the note labels
// are red lamps (0Ch lit = slot enabled), the velocity labels light while their slot sounds.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/box_row_extras.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::label_attr;
using box_row_extras::value_cells;

constexpr uint8_t kFrameMidiOut = 0x07;  // •, drawn in red
constexpr uint8_t kNoteLampAttr = 0x0C;
constexpr uint8_t kDefaultTranspose = 0x30;

constexpr const char* kMuteInput = "Mute switch input: 0-F for group A; 10-1F for group B";
constexpr const char* kNoteVelocity =
    "Note velocity: Non-zero also sends note value above; 0=note off";
constexpr const char* kNoteValue = "Note value input: active if highlighted; range of 0-7F";
constexpr const char* kBaseNote = "Base Note value input: active if highlighted; range of 0-7F";
constexpr const char* kUpperNote = "Base+1 Note value input: active if highlighted; range of 0-7F";
constexpr const char* kTransposeInput = "Transpose offset: added to all note input values";
constexpr const char* kApTranspose =
    "Autoprogrammed transpose offset: added to all note input values";

constexpr BoxRow note(uint8_t word, const char* help) {
    return label_attr(input(0xF0, word, help), kNoteLampAttr);  // ≡
}

// Words 16-18 and the spare word are the four note slots.
constexpr BoxRow kNoteoRows[] = {
    input('c', 1, "MIDI channel number (0-1F = 1-32); defaults to module number"),
    input(0xE8, 2, kMuteInput),  // Φ
    note(3, kNoteValue),
    input(0x0D, 4, kNoteVelocity),  // ♪
    note(5, kNoteValue),
    input(0x0D, 6, kNoteVelocity),  // ♪
    note(7, kNoteValue),
    input(0x0D, 8, kNoteVelocity),  // ♪
    note(9, kNoteValue),
    input(0x0D, 10, kNoteVelocity),  // ♪
    input('v', 11, "Velocity offset: added to all non-zero velocity input values"),
    input('r', 12, "Release ofst: sent with note-off messages; FF inhibits note-off"),
    input('t', 13, kTransposeInput),
    value_cells('t', 14, kApTranspose, kDefaultTranspose),  // transpose and disable copies
    arrows(0x0D, 15, "Autoprogrammed note enable: activates (hilites) note inputs"),  // ♪
};

// Words 23-30 are the eight note slots. The row-20 line is the one the help record holds,
// although that row is the transpose of slots 1-4.
constexpr BoxRow kNoteo2Rows[] = {
    input('c', 1, "Base MIDI channel number (0-1F = 1-32); defaults to module number"),
    input(0xE8, 2, kMuteInput),  // Φ
    note(3, kBaseNote),
    input(0x0D, 4, kNoteVelocity),  // ♪
    note(5, kBaseNote),
    input(0x0D, 6, kNoteVelocity),  // ♪
    note(7, kBaseNote),
    input(0x0D, 8, kNoteVelocity),  // ♪
    note(9, kBaseNote),
    input(0x0D, 10, kNoteVelocity),  // ♪
    note(11, kUpperNote),
    input(0x0E, 12, kNoteVelocity),  // ♫
    note(13, kUpperNote),
    input(0x0E, 14, kNoteVelocity),  // ♫
    note(15, kUpperNote),
    input(0x0E, 16, kNoteVelocity),  // ♫
    note(17, kUpperNote),
    input(0x0E, 18, kNoteVelocity),  // ♫
    input('t', 19, "Velocity offset: added to all non-zero velocity input values"),
    input('t', 20, kTransposeInput),
    value_cells('t', 21, kApTranspose, kDefaultTranspose),  // transpose and disable copies
    arrows(0x0D, 22, "Base Autoprogrammed note enable: activates (hilites) note inputs"),  // ♪
    // Steps the high nibble of the disable copy and shares row 23's dirty flag.
    arrows(0x0E, 0, "Base+1 Autoprogrammed note enable: active note inputs hilited"),  // ♫
};

constexpr ModuleBox kBoxes[] = {
    {"noteo", 0x99, Slot::noteo, 18, kFrameMidiOut, "noteo: MIDI Note Output", kNoteoRows,
     {}, Slot::click_noteo},  // Ö
    {"noteo2", 0x93, Slot::noteo2, 30, kFrameMidiOut,  // ô
     "noteo2: Dual channel Note Output: uses base & base+1 channels", kNoteo2Rows,
     {}, Slot::click_noteo2},
};

}  // namespace

std::span<const ModuleBox> note_output_boxes() { return kBoxes; }

}  // namespace zun
