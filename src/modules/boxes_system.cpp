// The boxes of the system modules. ascis, outpb and poke have no output row, so their first
// input stands in row 2.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_boxes.h"

namespace zun {
namespace {

using namespace box_rows;

// Word 4 holds the strobe edge flag; words 5 and 6 are unused.
constexpr BoxRow kAscisRows[] = {
    input('@', 1, "Character offset in the 6-line message display (allows scrolling)"),
    input(0x14, 2, "Module number of the 6-line message display to use as text source"),  // ¶
    input('!', 3, "Strobe to display 2 lines from 6-line message box"),
};

// The spare word keeps the previous input bits, inverted.
constexpr BoxRow kDomuteRows[] = {
    output(0x1B, "Output: State of mute switches 0-7 or 8-F ANDed with mask input"),  // ←
    input('0', 1, "Any change in bits 0-7 of input turn mute switches 0-7 on/off"),
    input('8', 2, "Any change in bits 0-7 of input turn mute switches 8-F on/off"),
    input(0x1D, 3, "0/1=0-7/8-F to output; 2=do B; 8/C=show A/B; 80H=no ap, HLT fixes"),  // ↔
    input('&', 4, "AND mask (set 1, 2, 4, 8, etc. to isolate a bit; FF for no mask)"),
};

// Word 11 holds the strobe edge flag.
constexpr BoxRow kXcallRows[] = {
    output(0x1B, "Output: contents of flag register after software interrupt"),  // ←
    input('!', 1, "Strobe nz to call program - may crash if no program at location"),
    input(0x8A, 2, "The interrupt vector that will be called when strobed"),  // è
    input('A', 3, "Value to put into AH prior to call"),
    input('a', 4, "Value to put into AL prior to call"),
    input('B', 5, "Value to put into BH prior to call"),
    input('b', 6, "Value to put into BL prior to call"),
    input('C', 7, "Value to put into CH prior to call"),
    input('c', 8, "Value to put into CL prior to call"),
    input('D', 9, "Value to put into DH prior to call"),
    input('d', 10, "Value to put into DL prior to call"),
};

constexpr BoxRow kRcallRows[] = {
    output(0x1B, "Output: value of selected register at last strobe"),  // ←
    input('!', 1, "Strobe nz to read the currently selected register"),
    input('r', 2, "Registers select: 0=AL, 1=AH, 2=BL, 3=BH, 4=CL, 5=CH, 6=DL, 7=DH"),
};

constexpr BoxRow kXkbdRows[] = {
    output(0x1B, "Output: most recently typed character (bit 7 goes hi for 1 cycle)"),  // ←
    input(0xFB, 1, "When non zero input will not be read"),                             // √
};

// The output row repeats the title; the line that describes the output is shown by no row.
constexpr BoxRow kTstmobRows[] = {
    output('=', "tstmob: Show current video page"),
};
constexpr const char* kTstmobExtraHelp[] = {"Output: Current video page 0-7"};

constexpr BoxRow kMpuinsRows[] = {
    output('=', "Most recently active input port: 1 or 2 (with 32 chan hdwr)"),
    input(0xFB, 1, "nz latches output flags, 0 = flags flash on/off with data"),  // √
    input('&', 2, "Mask MIDI data input: default = 3, both ports enabled", 0x03),
};

constexpr BoxRow kOutpbRows[] = {
    input('!', 1, "nz strobe sends byte to currently addressed output port"),
    input(0x1A, 2, "Value to be sent to output port"),  // →
    input('P', 3, "High part of output port address"),
    input('p', 4, "Low part of output port address"),
};

constexpr BoxRow kInptbRows[] = {
    output(0x1B, "Output: most recent byte fetched from a input port"),  // ←
    input('!', 1, "nz strobe fetches byte from currently addressed input port"),
    input('P', 2, "High part of input port address"),
    input('p', 3, "Low part of input port address"),
};

constexpr BoxRow kPeekRows[] = {
    output(0x1B, "Output: most recently fetched byte"),  // ←
    input('!', 1, "Strobe nz to fetch byte at current memory address"),
    input('$', 2, "High byte of segment for fetch; low byte is 0"),
    input(0x14, 3, "High part of address for fetch"),  // ¶
    input('@', 4, "Low part of address for fetch"),
};

constexpr BoxRow kPokeRows[] = {
    input('!', 1, "Strobe nz to store a byte into memory"),
    input(0x1A, 2, "Value to be stored into memory"),  // →
    input('$', 3, "High byte of segment for store; low byte is 0"),
    input(0x14, 4, "High part of address for store"),  // ¶
    input('@', 5, "Low part of address for store"),
};

constexpr ModuleBox kBoxes[] = {
    {"ascis", 0x83, Slot::ascis, 6, kFrameColon, "ascis: Display a message in this help text area",
     kAscisRows},
    {"domute", 0xE8, Slot::domute, 4, kFrameColon,
     "domute: Mute switch (numbers on lower left of screen) control", kDomuteRows},
    {"xcall", 0x8A, Slot::xcall, 11, kFrameColon,
     "xcall: Call an external program through software interrupt", kXcallRows},
    {"rcall", 0x88, Slot::rcall, 2, kFrameColon,
     "rcall: Read CPU registers after software interrupt via \"xcall\"", kRcallRows},
    {"xkbd", 0xFB, Slot::xkbd, 1, kFrameColon, "xkbd: Keyboard Input", kXkbdRows,
     {}, kNoClickSlot, Instances::single},
    {"tstmob", 0xF9, Slot::tstmob, 0, kFrameDiamond, "tstmob: Show current video page", kTstmobRows,
     kTstmobExtraHelp, kNoClickSlot, Instances::single},
    {"mpuins", 0xAB, Slot::mpuins, 2, kFrameDiamond,
     "mpuins: Enable/Select Incoming MIDI Data (default = enabled)", kMpuinsRows,
     {}, kNoClickSlot, Instances::single},
    {"outpb", 0x95, Slot::outpb, 4, kFrameColon,
     "outpb: Send a byte to an output port", kOutpbRows},
    {"inptb", 0x8D, Slot::inptb, 3, kFrameColon,
     "inptb: Fetch a byte from an input port", kInptbRows},
    {"@@peek", 0x7D, Slot::peek, 4, kFrameColon, "@@peek: Fetch a byte from the computer's memory",
     kPeekRows},
    {"poke", 0x7B, Slot::poke, 5, kFrameColon,
     "poke: Store a byte into the computer's memory", kPokeRows},
};

}  // namespace

std::span<const ModuleBox> system_boxes() { return kBoxes; }

}  // namespace zun
