// The boxes of the note outputs noteo and noteo2. Neither has an output row; the note labels
// are red lamps (0Ch lit = slot enabled), the velocity labels light while their slot sounds.

#include "modules/box_row_builders.h"
#include "modules/box_row_extras.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/note_output_words.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::label_attr;
using box_row_extras::value_cells;

constexpr uint8_t kNoteLampAttr = 0x0C;

constexpr const char* kMuteInput = "Mute switch input: 0-F for group A; 10-1F for group B";
constexpr const char* kNoteVelocity = "Note velocity: Non-zero also sends note value above; 0=note off";
constexpr const char* kNoteValue = "Note value input: active if highlighted; range of 0-7F";
constexpr const char* kBaseNote = "Base Note value input: active if highlighted; range of 0-7F";
constexpr const char* kUpperNote = "Base+1 Note value input: active if highlighted; range of 0-7F";
constexpr const char* kTransposeInput = "Transpose offset: added to all note input values";
constexpr const char* kApTranspose = "Autoprogrammed transpose offset: added to all note input values";

constexpr BoxRow note(uint8_t word, const char* help) {
    return label_attr(input(0xF0, word, help), kNoteLampAttr);  // ≡
}

// clang-format off
constexpr BoxRow kNoteoRows[] = {
    input('c', NoteoWord::channel, "MIDI channel number (0-1F = 1-32); defaults to module number"),
    input(0xE8, NoteoWord::mute, kMuteInput),  // Φ
    note(NoteoWord::note1, kNoteValue),
    input(0x0D, NoteoWord::velocity1, kNoteVelocity),  // ♪
    note(NoteoWord::note2, kNoteValue),
    input(0x0D, NoteoWord::velocity2, kNoteVelocity),  // ♪
    note(NoteoWord::note3, kNoteValue),
    input(0x0D, NoteoWord::velocity3, kNoteVelocity),  // ♪
    note(NoteoWord::note4, kNoteValue),
    input(0x0D, NoteoWord::velocity4, kNoteVelocity),  // ♪
    input('v', NoteoWord::velocity_offset,
          "Velocity offset: added to all non-zero velocity input values"),
    input('r', NoteoWord::release_offset,
          "Release ofst: sent with note-off messages; FF inhibits note-off"),
    input('t', NoteoWord::transpose, kTransposeInput),
    // The transpose and disable copies.
    value_cells('t', NoteoWord::copies, kApTranspose, kDefaultTranspose),
    arrows(0x0D, NoteoWord::flags,
          "Autoprogrammed note enable: activates (hilites) note inputs"),  // ♪
};
// clang-format on

// clang-format off
// The row-20 line is the one the help record holds,
// although that row is the transpose of slots 1-4.
constexpr BoxRow kNoteo2Rows[] = {
    input('c', Noteo2Word::channel,
          "Base MIDI channel number (0-1F = 1-32); defaults to module number"),
    input(0xE8, Noteo2Word::mute, kMuteInput),  // Φ
    note(Noteo2Word::note1, kBaseNote),
    input(0x0D, Noteo2Word::velocity1, kNoteVelocity),  // ♪
    note(Noteo2Word::note2, kBaseNote),
    input(0x0D, Noteo2Word::velocity2, kNoteVelocity),  // ♪
    note(Noteo2Word::note3, kBaseNote),
    input(0x0D, Noteo2Word::velocity3, kNoteVelocity),  // ♪
    note(Noteo2Word::note4, kBaseNote),
    input(0x0D, Noteo2Word::velocity4, kNoteVelocity),  // ♪
    note(Noteo2Word::note5, kUpperNote),
    input(0x0E, Noteo2Word::velocity5, kNoteVelocity),  // ♫
    note(Noteo2Word::note6, kUpperNote),
    input(0x0E, Noteo2Word::velocity6, kNoteVelocity),  // ♫
    note(Noteo2Word::note7, kUpperNote),
    input(0x0E, Noteo2Word::velocity7, kNoteVelocity),  // ♫
    note(Noteo2Word::note8, kUpperNote),
    input(0x0E, Noteo2Word::velocity8, kNoteVelocity),  // ♫
    input('t', Noteo2Word::transpose1,
          "Velocity offset: added to all non-zero velocity input values"),
    input('t', Noteo2Word::transpose2, kTransposeInput),
    // The transpose and disable copies.
    value_cells('t', Noteo2Word::copies, kApTranspose, kDefaultTranspose),
    arrows(0x0D, Noteo2Word::flags,
          "Base Autoprogrammed note enable: activates (hilites) note inputs"),  // ♪
    // Steps the high nibble of the disable copy and shares row 23's dirty flag.
    arrows(0x0E, kNoWord, "Base+1 Autoprogrammed note enable: active note inputs hilited"),  // ♫
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"noteo", 0x99, Slot::noteo, 18, kFrameMidiOut, "noteo: MIDI Note Output", kNoteoRows,
     {}, Slot::click_noteo},  // Ö
    {"noteo2", 0x93, Slot::noteo2, 30, kFrameMidiOut,  // ô
     "noteo2: Dual channel Note Output: uses base & base+1 channels", kNoteo2Rows,
     {}, Slot::click_noteo2},
};
// clang-format on

}  // namespace

std::span<const ModuleBox> note_output_boxes() { return kBoxes; }

}  // namespace zun
