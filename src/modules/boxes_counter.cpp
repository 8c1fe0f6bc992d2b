// The boxes of the counter modules. No counter has starting constants: every input shows 00.

#include "modules/box_row_builders.h"
#include "modules/counter_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// Shared by the icount, jcount, kcount, lcount and mcount output rows, so an edit here shows in
// five boxes. ocount words its own because its count is masked first, and ncount because its
// output runs to FFFF.
constexpr const char* kCountOutput = "Output: count value 0 to FF";
// Goes with the four boxes that also use kUpDown (icount, kcount, lcount, mcount), since there a
// tick may move the count either way. ncount has an up/down input too but carries its own clock
// text in its table.
constexpr const char* kClockUpDown = "Clock input: triggers next increment or decrement";
// For ocount and jcount, whose tables have no up/down row. If one of them gained such a row, its
// clock row would need kClockUpDown instead.
constexpr const char* kClockUp = "Clock input: triggers next increment";
// Used by every counter here except ncount, whose hold text also says that counting stops and
// restarts. The sense is inverted from an enable input: 00, which a new box shows, lets the
// counter run, and any other value pins the output at zero.
constexpr const char* kHoldToZero = "Hold input: when non-zero will hold output to zero";
// Zero means up, so a box whose inputs all still show 00 counts upward. The row sits at a
// different place in each table, and its IcountWord, KcountWord, LcountWord or McountWord
// enumerator, not its position, ties it to the module's data.
constexpr const char* kUpDown = "Up/Down: 0 to increment; non-zero to decrement";
// Only jcount, kcount, lcount and mcount have a step; icount and ocount have no such row. With a
// step of 04, a count of 10h becomes 14h at the next tick. A step of 00 adds nothing, so these
// four stand still until the input is set, even while the clock runs.
constexpr const char* kStep = "Count value input: added to current count each clock tick";

// clang-format off
constexpr BoxRow kIcountRows[] = {
    output(0x1B, kCountOutput),    // ←
    input(0x03, IcountWord::clock, kClockUpDown),  // ♥
    input(0xFB, IcountWord::hold, kHoldToZero),   // √
    input(0xF1, IcountWord::up_down, kUpDown),       // ±
};
// clang-format on

// clang-format off
constexpr BoxRow kOcountRows[] = {
    output(0x1B, "Output: 0-FF ANDed with mask input"),  // ←
    input(0x03, OcountWord::clock, kClockUp),                            // ♥
    input(0xFB, OcountWord::hold, kHoldToZero),                         // √
    input('&', OcountWord::mask,
          "Mask input: ANDed with output: FF=count; 1,2,4,8,etc.=clock ticks"),
};
// clang-format on

// clang-format off
constexpr BoxRow kJcountRows[] = {
    output(0x1B, kCountOutput),   // ←
    input(0x03, JcountWord::clock, kClockUp),     // ♥
    input(0xFB, JcountWord::hold, kHoldToZero),  // √
    input('+', JcountWord::step, kStep),
};
// clang-format on

// clang-format off
constexpr BoxRow kKcountRows[] = {
    output(0x1B, kCountOutput),    // ←
    input(0x03, KcountWord::clock, kClockUpDown),  // ♥
    input(0xFB, KcountWord::hold, kHoldToZero),   // √
    input('+', KcountWord::step, kStep),
    input(0xF1, KcountWord::up_down, kUpDown),  // ±
    input('#', KcountWord::limit,
          "Count input (upper limit, inclusive; resets to 0 on next cycle)"),
};
// clang-format on

// clang-format off
constexpr BoxRow kLcountRows[] = {
    output(0x1B, kCountOutput),    // ←
    input(0x03, LcountWord::clock, kClockUpDown),  // ♥
    input(0xFB, LcountWord::hold, kHoldToZero),   // √
    input('+', LcountWord::step, kStep),
    input(0xF1, LcountWord::up_down, kUpDown),                               // ±
    input(0x18, LcountWord::max, "MAX input (upper limit, inclusive)"),  // ↑
    input(0x19, LcountWord::min, "MIN input (lower limit, inclusive)"),  // ↓
};
// clang-format on

// clang-format off
constexpr BoxRow kMcountRows[] = {
    output(0x1B, kCountOutput),    // ←
    input(0x03, McountWord::clock, kClockUpDown),  // ♥
    input(0xFB, McountWord::hold, kHoldToZero),   // √
    input('+', McountWord::step, kStep),
    input(0xF1, McountWord::up_down,
          kUpDown),                                                             // ±
    input(0x18, McountWord::max,
          "MAX input: resets to 3/4 range when count exceeds this value"),      // ↑
    input(0x19, McountWord::min,
          "MIN input: resets to 1/4 range when count falls below this value"),  // ↓
};
// clang-format on

// clang-format off
constexpr BoxRow kNcountRows[] = {
    output(0x1B, "Output (0 to FFFF)"),                                               // ←
    input(0x03, NcountWord::clock,
          "Clock input (triggers increment or decrementing)"),               // ♥
    input(0xFB, NcountWord::hold,
          "Hold input (non-zero sets to 0 & stops count; 0 starts clock)"),  // √
    input('@', NcountWord::address, "Address input: On strobe, low 8 bits set to this value"),
    input(0x14, NcountWord::page, "Page input: On strobe, high 8 bits set to this value"),  // ¶
    input('!', NcountWord::load, "Reset strobe (active even when HLD is activated)"),
    input(0xAF, NcountWord::shift,
          "Number of left shifts (each is the same as dividing by 2)"),  // »
    input(0xF1, NcountWord::up_down,
          "Up/Down (0 to increment; non-zero to decrement)"),            // ±
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"icount", 0x49, Slot::icount, 3, kFrameColon, "icount: simple increment/decrement one counter",
     kIcountRows},
    {"ocount", 0x4F, Slot::ocount, 3, kFrameColon,
     "ocount: simple incr. counter w/ AND mask (eg, for repeating seq.)", kOcountRows},
    {"jcount", 0x4A, Slot::jcount, 3, kFrameColon,
     "jcount: variable increment counter", kJcountRows},
    {"kcount", 0x4B, Slot::kcount, 5, kFrameColon,
     "kcount: variable increment counter with upper limit",
     kKcountRows},
    {"lcount", 0x4C, Slot::lcount, 6, kFrameColon,
     "lcount: variable increment counter with lower & upper limit", kLcountRows},
    {"mcount", 0x4D, Slot::mcount, 6, kFrameColon,
     "mcount: index optomized to change direction when limits reached", kMcountRows},
    {"ncount", 0x4E, Slot::ncount, 8, kFrameColon,
     "ncount: index with expanded range (0-FFFF)", kNcountRows},
};
// clang-format on

}  // namespace

// The span stays valid for the whole run because kBoxes and the row tables it names are constants
// at namespace scope, and its length follows the array. The number after each slot equals the
// input rows in six entries, but ncount has 8 with seven input rows, so it can't be filled in by
// counting rows.
std::span<const ModuleBox> counter_boxes() { return kBoxes; }

}  // namespace zun
