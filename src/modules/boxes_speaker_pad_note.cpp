// The boxes of the PC speaker module bopo, the push pads pusha, pushb and pushc, and the
// sticky notes stikya, stikyb and stikyc.

#include "modules/box_row_builders.h"
#include "modules/box_row_extras.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/speaker_pad_note_words.h"

namespace zun {
namespace {

using namespace box_rows;
using box_row_extras::sticky_button;
using box_row_extras::value_cells;

constexpr const char* kPadClick = "Click to trigger - not autosaved";
constexpr const char* kStickyButton = "click to pop up; type & use cursor keys; click-drag to reposition";

// clang-format off
constexpr BoxRow kBopoRows[] = {
    input(0x03, BopoWord::gate, "nz causes tone to sound, 0 shuts it off"),  // ♥
    input(0x1A, BopoWord::pitch, "Controls pitch of speaker tone"),  // →
};
// clang-format on

// The pads act on the output alone.
constexpr BoxRow kPushaRows[] = {
    output('=', "Output (0 to 1 or 1 to 0; reverses prior output value)"),
    pad(0x09, kNoWord, kPadClick),  // ○
};

constexpr BoxRow kPushbRows[] = {
    output('=', "Output (0 to 1 to 0; pulse lasts one calculation cycle)"),
    pad(0x09, kNoWord, kPadClick),  // ○
};

// The value cells show 00 although the value word starts as 3Eh; the arrows step the output.
constexpr BoxRow kPushcRows[] = {
    output(0x1B, "Output (0 to 1 or 1 to zero; reverses prior output value)"),  // ←
    value_cells('#', PushcWord::value, "Value input (output starts with this value)"),
    arrows(0x09, kNoWord, "Click uparrow to inc, downarrow to dec - not autosaved"),  // ○
};

constexpr BoxRow kStikyaRows[] = {sticky_button('a', kStickyButton)};
constexpr BoxRow kStikybRows[] = {sticky_button('b', kStickyButton)};
constexpr BoxRow kStikycRows[] = {sticky_button('c', kStickyButton)};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"bopo", 0x0F, Slot::bopo, 3, kFrameColon, "bopo: Send a tone to the PC speaker", kBopoRows,
     {}, kNoClickSlot, Instances::single},  // ☼
    {"pusha", 0xE3, Slot::pusha, 0, kFrameDiamond,  // π
     "pusha: click on input pad, output 0 to 1 (or 1 to 0)", kPushaRows, {}, Slot::click_pusha},
    {"pushb", 0x09, Slot::pushb, 0, kFrameDiamond,  // ○
     "pushb: click on input pad, output 0 to 1 for 1 cycle", kPushbRows, {}, Slot::click_pushb},
    {"pushc", 0x12, Slot::pushc, 1, kFrameColon,  // ↕
     "pushc: click input pad, increment or decrement counter", kPushcRows, {}, Slot::click_pushc},
    {"stikya", 0xB0, Slot::stikya, 2, kFrameDiamond,  // ░
     "stikya: small \"stickey note\" message box", kStikyaRows, {}, Slot::click_stikya},
    {"stikyb", 0xB1, Slot::stikyb, 2, kFrameDiamond,  // ▒
     "stikyb: medium \"stickey note\" message box", kStikybRows, {}, Slot::click_stikyb},
    {"stikyc", 0xB2, Slot::stikyc, 2, kFrameDiamond,  // ▓
     "stikyc: large \"stickey note\" message box", kStikycRows, {}, Slot::click_stikyc},
};
// clang-format on

}  // namespace

std::span<const ModuleBox> speaker_pad_note_boxes() { return kBoxes; }

}  // namespace zun
