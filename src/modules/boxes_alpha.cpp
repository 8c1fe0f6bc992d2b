// The box of the global control module alpha.

#include "modules/alpha_words.h"
#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

using namespace box_rows;

// clang-format off
constexpr BoxRow kAlphaRows[] = {
    output('=', "Output: current autoprogrammer index"),
    input(0xFB, AlphaWord::system_hold,
          "System Hold - same as setting Hold on all modules at once"),  // √
    input('@', AlphaWord::ap_index,
          "Autoprogrammer index - when changed updates all magenta a.p. vals"),
    input(0x0F, AlphaWord::display_screen,
          "Display screen - when changed goes to new screen (0 not allowed)"),  // ☼
    input('c', AlphaWord::channel_offset, "MIDI channel offset, added to all MIDI channel inputs"),
    input(0x7C, AlphaWord::beats,
          "Beats per Measure - top part of time signature", 0x04),              // |
    input(0x0D, AlphaWord::note_value,
          "Note value for time sig in 32nd notes (8=quarter, 4=eighth, etc.)",  // ♪
          0x08),
    input(0x04, AlphaWord::tempo,
          "Tempo in qtr notes; inaccurate if headroom readout below hilites",  // ♦
          kDefaultTempo),
    input('?', AlphaWord::random_reset,
          "Random number reset: nz holds all rng's & sets seed to that value"),
    input('s', AlphaWord::sync, "MIDI Sync: 1=send sync; 2=slave w extrn sync; 4=active sensing"),
    input(0xED, AlphaWord::system_halt,
          "System Halt - FF exits to DOS, any other nz is same as menu HLT"),  // φ
    readout(0xFE, '1', '0', nullptr),  // ■ headroom
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"alpha", 0xE0, Slot::alpha, 12, kFrameColon,
     "alpha: Global Control Module: tempo, sys-hold, rand reset, etc.", kAlphaRows,
     {}, kNoClickSlot, Instances::single},
};
// clang-format on

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
// A row is tied to its record word by the AlphaWord value it names, not by its place in the table,
// so a moved row still feeds the same word. The ten inputs use words 1 to 10; the output and the
// headroom readout name word 0, which stands for none, and the words taken and shown have no row.
// Starting constants are split into hexadecimal digits: beats 04h shows "04", which with note
// value 08h makes four quarter notes to the measure.
std::span<const ModuleBox> alpha_boxes() { return kBoxes; }

}  // namespace zun
