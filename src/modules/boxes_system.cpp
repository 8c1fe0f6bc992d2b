// The boxes of the system modules. ascis, outpb and poke have no output row, so their first
// input stands in row 2.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/system_words.h"

namespace zun {
namespace {

using namespace box_rows;

// clang-format off
constexpr BoxRow kAscisRows[] = {
    input('@', AscisWord::offset,
          "Character offset in the 6-line message display (allows scrolling)"),
    input(0x14, AscisWord::line,
          "Module number of the 6-line message display to use as text source"),  // ¶
    input('!', AscisWord::strobe, "Strobe to display 2 lines from 6-line message box"),
};
// clang-format on

// clang-format off
constexpr BoxRow kDomuteRows[] = {
    output(0x1B, "Output: State of mute switches 0-7 or 8-F ANDed with mask input"),  // ←
    input('0', DomuteWord::low_inputs,
          "Any change in bits 0-7 of input turn mute switches 0-7 on/off"),
    input('8', DomuteWord::high_inputs,
          "Any change in bits 0-7 of input turn mute switches 8-F on/off"),
    input(0x1D, DomuteWord::control,
          "0/1=0-7/8-F to output; 2=do B; 8/C=show A/B; 80H=no ap, HLT fixes"),  // ↔
    input('&', DomuteWord::mask,
          "AND mask (set 1, 2, 4, 8, etc. to isolate a bit; FF for no mask)"),
};
// clang-format on

// clang-format off
constexpr BoxRow kXcallRows[] = {
    output(0x1B, "Output: contents of flag register after software interrupt"),  // ←
    input('!', XcallWord::strobe,
          "Strobe nz to call program - may crash if no program at location"),
    input(0x8A, XcallWord::interrupt,
          "The interrupt vector that will be called when strobed"),  // è
    input('A', XcallWord::ah, "Value to put into AH prior to call"),
    input('a', XcallWord::al, "Value to put into AL prior to call"),
    input('B', XcallWord::bh, "Value to put into BH prior to call"),
    input('b', XcallWord::bl, "Value to put into BL prior to call"),
    input('C', XcallWord::ch, "Value to put into CH prior to call"),
    input('c', XcallWord::cl, "Value to put into CL prior to call"),
    input('D', XcallWord::dh, "Value to put into DH prior to call"),
    input('d', XcallWord::dl, "Value to put into DL prior to call"),
};
// clang-format on

// clang-format off
constexpr BoxRow kRcallRows[] = {
    output(0x1B, "Output: value of selected register at last strobe"),  // ←
    input('!', RcallWord::strobe, "Strobe nz to read the currently selected register"),
    input('r', RcallWord::select,
          "Registers select: 0=AL, 1=AH, 2=BL, 3=BH, 4=CL, 5=CH, 6=DL, 7=DH"),
};
// clang-format on

// clang-format off
constexpr BoxRow kXkbdRows[] = {
    output(0x1B, "Output: most recently typed character (bit 7 goes hi for 1 cycle)"),  // ←
    input(0xFB, XkbdWord::unread, "When non zero input will not be read"),  // √
};
// clang-format on

// The output row repeats the title; the line that describes the output is shown by no row.
constexpr BoxRow kTstmobRows[] = {
    output('=', "tstmob: Show current video page"),
};
// An array even for one line, because it fills the list member that follows the rows in the box
// entry; xkbd and mpuins leave that member as {}. The row of tstmob has only the title as its
// text, so the page range 0-7 is stated here alone and would be lost if this member were emptied.
constexpr const char* kTstmobExtraHelp[] = {"Output: Current video page 0-7"};

// clang-format off
constexpr BoxRow kMpuinsRows[] = {
    output('=', "Most recently active input port: 1 or 2 (with 32 chan hdwr)"),
    input(0xFB, MpuinsWord::latch,
          "nz latches output flags, 0 = flags flash on/off with data"),  // √
    input('&', MpuinsWord::port_mask,
          "Mask MIDI data input: default = 3, both ports enabled", 0x03),
};
// clang-format on

constexpr BoxRow kOutpbRows[] = {
    input('!', OutpbWord::strobe, "nz strobe sends byte to currently addressed output port"),
    input(0x1A, OutpbWord::value, "Value to be sent to output port"),  // →
    input('P', OutpbWord::port_high, "High part of output port address"),
    input('p', OutpbWord::port_low, "Low part of output port address"),
};

// A port address is 16 bits wide and is given as two bytes: high 03h and low F8h address port
// 03F8h. The byte is fetched on the strobe, so changing one half of the address does not by itself
// ask for a read. The letters P and p also appear in outpb, but there they belong to OutpbWord;
// the two modules do not share an address through these rows.
constexpr BoxRow kInptbRows[] = {
    output(0x1B, "Output: most recent byte fetched from a input port"),  // ←
    input('!', InptbWord::strobe, "nz strobe fetches byte from currently addressed input port"),
    input('P', InptbWord::port_high, "High part of input port address"),
    input('p', InptbWord::port_low, "Low part of input port address"),
};

// Only the high byte of the segment can be set, so segments move in steps of 100h. Under real-mode
// addressing, segment B8h with address 00h and 10h means B800:0010, linear B8010h. A segment such
// as 0040h cannot be entered directly, but its bytes can be reached from segment 0: 0040:0017 is
// the same place as 0000:0417, entered as 00h, 04h and 17h. The box is named "@@peek" in the table
// while its slot is plain peek, so a lookup by name has to include the two signs.
constexpr BoxRow kPeekRows[] = {
    output(0x1B, "Output: most recently fetched byte"),  // ←
    input('!', PeekWord::strobe, "Strobe nz to fetch byte at current memory address"),
    input('$', PeekWord::segment, "High byte of segment for fetch; low byte is 0"),
    input(0x14, PeekWord::address_high, "High part of address for fetch"),  // ¶
    input('@', PeekWord::address_low, "Low part of address for fetch"),
};

// The address is built as in kPeekRows, so the same three bytes name the same location in both
// boxes. The words come from PokeWord, not PeekWord, because the value input here makes a fifth
// word. There is no output row, so the strobe comes first and the box by itself gives no sign of
// what was stored; reading it back takes a peek at the same address.
constexpr BoxRow kPokeRows[] = {
    input('!', PokeWord::strobe, "Strobe nz to store a byte into memory"),
    input(0x1A, PokeWord::value, "Value to be stored into memory"),  // →
    input('$', PokeWord::segment, "High byte of segment for store; low byte is 0"),
    input(0x14, PokeWord::address_high, "High part of address for store"),  // ¶
    input('@', PokeWord::address_low, "Low part of address for store"),
};

// clang-format off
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
// clang-format on

}  // namespace

// Returns a view of static data that stays valid for the whole run. The single-instance entries
// must spell out the extra-help and click-slot members, since the instance rule comes after both.
// Some entries depend on each other: rcall reads the registers left by the interrupt that xcall
// makes, so xcall has to be strobed first. Their register orders differ as well; rcall counts the
// low half first, so select 3 is BH, while xcall lists AH before AL. The last argument of the
// mpuins mask row, 3, is its default, with the bits of both ports set.
std::span<const ModuleBox> system_boxes() { return kBoxes; }

}  // namespace zun
