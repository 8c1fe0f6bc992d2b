// The boxes of the clock and timer modules. Every one has the lamp frame 04h.

#include "modules/box_row_builders.h"
#include "modules/clock_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// Describes the boxes of modules that produce pulses, counts or gates over time. Three groups
// share a vocabulary: free-running and measure-synced clocks, clocks that merge up to four
// sources, and timers that wait for a strobe, delay, then hold their output at 1. The tables take
// their data words from the enums of clock_words.h, and clock_boxes returns the entries that bind
// them to handler slots. This first text labels the hold word of eight boxes; secs, syclk and
// clock have their own, because their hold freezes the output or also resets or resyncs.
constexpr const char* kHoldToZero = "Hold input: when non-zero will hold output to zero";
// Common to the four timers. The "hold value" here is their 'h' row, the length of the pulse, and
// has nothing to do with the hold input of the clocks, which forces the output to zero.
constexpr const char* kTimerOutput = "Output (0 to 1 to 0; length of 1 depends on hold value)";
// The timer starts on the falling edge: raising the strobe to 1 does nothing yet, and the return
// to 0 starts the delay. With a delay of 4 and a hold of 2, the output turns to 1 four units later
// and stays there for two. The unit differs by timer: clock pulses for ctimer, counts of its own
// clock for atimer, seconds for stimer. ltimel words its strobe separately, as it does not mention
// ignored inputs.
constexpr const char* kTimerStrobe = "Strobe input (non-zero to 0 starts timer; further inputs ignored)";
// Used four times by kclock and once by nrand. muclk has a fuller text of its own, because it also
// tells that a count of 0 stops the clock, and it starts from a default of 0Ch, or 12 ticks.
constexpr const char* kCountTicks = "Count input (MIDI ticks between strobes)";

// clang-format off
constexpr BoxRow kBetaRows[] = {
    output('=', "Output:loop count shifted and masked by inputs"),
    input(0xFB, BetaWord::hold, kHoldToZero),                                                  // √
    input(0xAF, BetaWord::shift, "Shift input: each shift in range 0-F slows output by half"),  // »
    input('&', BetaWord::mask, "Mask input: ANDed with output: FF=count; 1,2,4,8,etc.=clock ticks"),
};
// clang-format on

constexpr BoxRow kSecsRows[] = {
    output('=', "Output (seconds or minutes depending on \"m\" value);"),
    readout('0', '0', '0', "Display output"),
    input(0xFB, SecsWord::hold, "Hold: non zero freezes Output: 0 following resets"),  // √
    input('m', SecsWord::display, "Display control: 0= 0-255 sec; 1= 0-59 sec; 2= min"),
};

// The delay row passes no default, unlike the measure count of mclock. A delay of 0 is a useful
// setting here: the beat falls at the start of the measure, as the title says.
constexpr BoxRow kMclkRows[] = {
    output('=', "Output (0 to 1 and back)"),
    input(0xFB, MclkWord::hold, kHoldToZero),  // √
    input('o', MclkWord::delay, "Delay, in clock cycles, from the start of the measure"),
};

// The default of 1 matters: the hint asks for 1 or larger, so a count of 0 would leave a newly
// placed module without output. With 1 it beats at every measure, with 4 at every fourth.
constexpr BoxRow kMclockRows[] = {
    output('=', "Output: 0 to 1--for one calculation cycle--and back to 0"),
    input(0xFB, MclockWord::hold, kHoldToZero),  // √
    input('#', MclockWord::measures, "Measure count input: 1 or larger for output", 0x01),
};

// clang-format off
constexpr BoxRow kMuclkRows[] = {
    output('=', "Output (0 to 1 to 0 pulse (one calculation cycle)"),
    input(0xFB, MuclkWord::hold,
          kHoldToZero),                                                            // √
    input(0x9B, MuclkWord::ticks,
          "Count input (MIDI ticks between strobes; when 0, clock stops)", 0x0C),  // ¢
};
// clang-format on

// clang-format off
constexpr BoxRow kSyclkRows[] = {
    output('=', "Output strobe on tick (0 to 1 to 0, for one calculation cycle)"),
    input(0xFB, SyclkWord::hold,
          "Reset & hold input.  Non-zero holds clock output to 0."),             // √
    input(0x0E, SyclkWord::speed,
          "Clock speed in 32nd note increments.", 0x01),                         // ♫
    input(0xAF, SyclkWord::shift,
          "Shift input (range 0-7) doubles clock speed for each shift.", 0x02),  // »
};
// clang-format on

// clang-format off
constexpr BoxRow kKlockRows[] = {
    output('=', "Output (copy of the velocity value, or zero)"),
    input(0xFB, KlockWord::hold,
          kHoldToZero),                                                         // √
    input(0x0E, KlockWord::speed,
          "Clock speed in 32nd note increments", 0x01),                         // ♫
    input(0xAF, KlockWord::shift,
          "Shift input (range 0-7) doubles clock speed for each shift", 0x02),  // »
    input('s', KlockWord::sustain,
          "Sustain value input: 40=1/4 on, 80=1/2 on, C0=3/4 on, etc.", 0x40),
    input('v', KlockWord::velocity, "Velocity input: sent to output when clock is on", 0x3F),
};
// clang-format on

// clang-format off
constexpr BoxRow kClockRows[] = {
    output('=', "Output (copy of the velocity value, or zero)"),
    input(0xFB, ClockWord::hold,
          "Hold input: non-zero holds output to 0, release syncs to measure"),   // √
    input(0x0E, ClockWord::speed,
          "Clock speed in 32nd note increments.", 0x01),                         // ♫
    input(0xAF, ClockWord::shift,
          "Shift input (range 0-7) doubles clock speed for each shift.", 0x02),  // »
    input(0x12, ClockWord::tempo,
          "Tempo: 1,2,3 increases tempo; FF, FE, FD decreases; 0 restores"),     // ↕
    input('s', ClockWord::sustain,
          "Sustain value input: 40=1/4 on, 80=1/2 on, C0=3/4 on, etc.", 0x40),
    input('v', ClockWord::velocity, "Velocity input: sent to output when clock is on", 0x3F),
};
// clang-format on

// clang-format off
constexpr BoxRow kIclockRows[] = {
    output(0x1B, "Output: Strobe 1 when any of the 4 clock inputs trigger"),  // ←
    input(0xFB, IclockWord::hold, kHoldToZero),                                              // √
    input(0x03, IclockWord::clock1, "Clock input: nz-after-zero triggers output"),             // ♥
    input(0x03, IclockWord::clock2, "Clock input: nz-after-zero triggers output"),             // ♥
    input(0x03, IclockWord::clock3, "Clock input: nz-after-zero triggers output"),             // ♥
    input(0x03, IclockWord::clock4, "Clock input: nz-after-zero triggers output"),             // ♥
};
// clang-format on

// clang-format off
constexpr BoxRow kKclockRows[] = {
    output(0x1B, "Output: Strobe 1 when any of the 4 count inputs trigger"),  // ←
    input(0xFB, KclockWord::hold, kHoldToZero),                                              // √
    input(0x9B, KclockWord::ticks1, kCountTicks),                                              // ¢
    input(0x9B, KclockWord::ticks2, kCountTicks),                                              // ¢
    input(0x9B, KclockWord::ticks3, kCountTicks),                                              // ¢
    input(0x9B, KclockWord::ticks4, kCountTicks),                                              // ¢
};
// clang-format on

// clang-format off
constexpr BoxRow kNrandRows[] = {
    output('=', "Output: syncronized random trigger"),
    input(0xFB, NrandWord::hold, kHoldToZero),  // √
    input(0x9B, NrandWord::ticks, kCountTicks),  // ¢
    input('%', NrandWord::dither,
          "Dither: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%"),
};
// clang-format on

constexpr BoxRow kLtimelRows[] = {
    output('=', kTimerOutput),
    input('!', LtimelWord::strobe, "Strobe input (non-zero to zero starts timer)"),
    input('d', LtimelWord::delay, "Delay input (calculation cycles after strobe until output)"),
    input('h', LtimelWord::length, "Hold input (number of calc cycles output stays at 1)"),
};

// The only timer here that is driven by an input clock, so both delay and hold are measured in
// pulses the user supplies. A pulse counts when the clock turns non-zero after zero: 0, 1, 1, 0, 1
// is two pulses. If the clock stops, so does the counting, and the output stays as it is. The
// kBoxes entry gives 5 although only four words have rows, so that number cannot be worked out by
// counting rows.
constexpr BoxRow kCtimerRows[] = {
    output('=', kTimerOutput),
    input(0x03, CtimerWord::clock,
          "Clock input (non-zero after zero increments internal counter)"),  // ♥
    input('!', CtimerWord::strobe, kTimerStrobe),
    input('d', CtimerWord::delay, "Delay input (number of clock pulses after strobe until output)"),
    input('h', CtimerWord::length, "Hold input (number of clock cycles output stays at 1)"),
};

// Has no clock row, since the time base is the 580 counts per second named in the title. A delay
// of 145 counts is therefore a quarter of a second. Shift shortens the period by powers of two: 1
// halves that delay to an eighth of a second and 2 quarters it. stimer has the same marks in the
// same order, but counts in seconds, so the two keep separate hint texts.
constexpr BoxRow kAtimerRows[] = {
    output('=', kTimerOutput),
    input('!', AtimerWord::strobe, kTimerStrobe),
    input('d', AtimerWord::delay, "Delay input (number of clock pulses after strobe until output)"),
    input('h', AtimerWord::length, "Hold input (number of clock cycles output stays at 1)"),
    input(0xAF, AtimerWord::shift, "Shift input (reduce counter period by power of 2)"),  // »
};

// clang-format off
constexpr BoxRow kStimerRows[] = {
    output('=', kTimerOutput),
    input('!', StimerWord::strobe, kTimerStrobe),
    input('d', StimerWord::delay, "Delay input (number of seconds after strobe until output)"),
    input('h', StimerWord::length,
          "Hold input (number of seconds output stays at 1; holds with 1)"),
    input(0xAF, StimerWord::shift, "Shift input (reduce seconds period by power of 2)"),  // »
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"beta", 0xE1, Slot::beta, 3, kFrameDiamond, "beta: MIDI clock & calculation cycle loop count",
     kBetaRows},
    {"secs", 0x92, Slot::secs, 3, kFrameDiamond,
     "secs: seconds/minutes with decimal display; combine for clock", kSecsRows},
    {"mclk", 0xB3, Slot::mclk, 2, kFrameDiamond, "mclk: measure clock: beats at start of a measure",
     kMclkRows},
    {"mclock", 0xBA, Slot::mclock, 2, kFrameDiamond,
     "mclock: multiple measure clock: beats at measure intervals", kMclockRows},
    {"muclk", 0xE6, Slot::muclk, 2, kFrameDiamond,
     "muclk: quick event clock; uses MIDI tick", kMuclkRows},
    {"syclk", 0xE7, Slot::syclk, 3, kFrameDiamond,
     "syclk: 32nd note clock, hard syncs with measure start.",
     kSyclkRows},
    {"klock", 0x0D, Slot::klock, 5, kFrameDiamond,
     "klock: synced note clock with variable output and note-on time ", kKlockRows},
    {"clock", 0x0E, Slot::clock, 6, kFrameDiamond,
     "clock: soft-synced note clock w. variable output, note-on, tempo", kClockRows},
    {"iclock", 0x03, Slot::iclock, 5, kFrameDiamond,
     "iclock: Multiple Input Clock (generates Schillinger rhythms)", kIclockRows},
    {"kclock", 0x9B, Slot::kclock, 5, kFrameDiamond,
     "kclock: Multiple Strobe Clock (generates Schillinger rhythms)", kKclockRows},
    {"nrand", 0xC1, Slot::nrand, 3, kFrameDiamond, "nrand: Dithered Trigger", kNrandRows},
    {"ltimel", 0xD9, Slot::ltimel, 4, kFrameDiamond,
     "ltimel: pulse after number of MIDI clocks; w/ delay & hold", kLtimelRows},
    {"ctimer", 0xBE, Slot::ctimer, 5, kFrameDiamond,
     "ctimer: pulse after given clock ticks; w/ delay & hold",
     kCtimerRows},
    {"atimer", 0xBC, Slot::atimer, 5, kFrameDiamond,
     "atimer: pulse at setting, based on 580 count/sec clock",
     kAtimerRows},
    {"stimer", 0xBD, Slot::stimer, 5, kFrameDiamond,
     "stimer: signals at time setting given in seconds; optional delay", kStimerRows},
};
// clang-format on

}  // namespace

// Returns a view of the 15 static entries, valid for the whole run. The number after the slot
// matches the word rows for the clocks, but for all four timers it is one higher, so treat it as a
// value of its own when editing a table. None of the entries names a click slot, and none of the
// tables has value cells or arrows; the readout row of secs only displays. The defaults of syclk,
// klock and clock agree: speed 1 with shift 2, where two doublings make the clock four times as
// fast. klock and clock also start with sustain 40h, on for a quarter of the period, and velocity
// 3Fh.
std::span<const ModuleBox> clock_boxes() { return kBoxes; }

}  // namespace zun
