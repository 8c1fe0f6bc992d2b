// The boxes of the MIDI input, system-exclusive and real-time modules: progin, ctrlin, sxget,
// sxput, sysxo and stopo.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/midi_input_words.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

// Channels count from zero here, so a setting is one less than the channel it selects: 0 is
// channel 1, 0Fh is 16, 10h is 17 and 1Fh is 32.
constexpr const char* kChannel = "MIDI channel number (0-1F = 1-32)";
// Sxget and sxput share this text. An address in a 64K area needs two bytes but the box has one
// output, so the shift input picks the half shown: an end at 1234h reads 34h with shift at zero
// and 12h with it non-zero.
constexpr const char* kEndOfData = "Addres of end-of-data - use shift input to get page";
constexpr const char* kEndShift = "0 = address, NZ gives page of end of data";
// FFh can mark the end because MIDI data bytes stop at 7Fh. With 01h, 02h and FFh in data 1 to 3,
// the data ends after 02h.
constexpr const char* kNextData = "Next data to send, or set to FF if end of data";

// A Program Change carries a single data byte, so the channel is the only thing left to select.
constexpr BoxRow kProginRows[] = {
    output(0x1B, "Output: received Program Change"),  // ←
    input('c', ProginWord::channel, kChannel),
};

// A Control Change carries a controller number and a value. The number is matched against the '#'
// row, and only the value goes to the output.
constexpr BoxRow kCtrlinRows[] = {
    output(0x1B, "Output: Received Control Change value"),  // ←
    input('c', CtrlinWord::channel, kChannel),
    input('#', CtrlinWord::controller, "Control change number to receive"),
};

// clang-format off
constexpr BoxRow kSxgetRows[] = {
    output(0x1B, kEndOfData),  // ←
    input('@', SxgetWord::address,
          "Starting address where data will be put in the 64K sequencer \"B\""),
    input(0x14, SxgetWord::page,
          "Starting page where data will be put in the 64K sequencer \"B\""),  // ¶
    input('!', SxgetWord::enable,
          "nz to enable receive and set address; zero to protect seq \"B\""),
    input(0xAF, SxgetWord::shift, kEndShift),  // »
};
// clang-format on

constexpr BoxRow kSxputRows[] = {
    output(0x1B, kEndOfData),  // ←
    input('@', SxputWord::address, "Starting address of data to send, in the 64K sequencer \"B\""),
    input(0x14, SxputWord::page, "Starting page of data to send, in the 64K sequencer \"B\""),  // ¶
    input('!', SxputWord::send, "0 = off; 1-7F = send one set; 80-FF = send multiple sets"),
    input(0xAF, SxputWord::shift, kEndShift),  // »
};

// There is no output row, so the table opens with an input. Labels '1' to '8' must stay paired
// with data1 to data8, since they tell the user the sending order. Holding the strobe non-zero
// sends once; it has to return to zero before the next send.
constexpr BoxRow kSysxoRows[] = {
    input('!', SysxoWord::strobe, "Strobe: Non zero after zero initiates send"),
    input('1', SysxoWord::data1, "First data to send after F0 (sent automatically)"),
    input('2', SysxoWord::data2, kNextData),
    input('3', SysxoWord::data3, kNextData),
    input('4', SysxoWord::data4, kNextData),
    input('5', SysxoWord::data5, kNextData),
    input('6', SysxoWord::data6, kNextData),
    input('7', SysxoWord::data7, kNextData),
    input('8', SysxoWord::data8, "Last data to send before 7F (sent automatically); FF if end"),
};

// These messages belong to no MIDI channel, hence no channel row. The output codes are the
// module's own, not MIDI status bytes: a received Start shows as 1, not FAh.
constexpr BoxRow kStopoRows[] = {
    output('=', "Output: 80h = HLT; MIDI msg received: 1=Start, 2=Stop, 4=Cont."),
    input('S', StopoWord::stop, "nz sends MIDI Stop message"),
    input('G', StopoWord::start, "nz sends MIDI Start (\"Go\") message"),
    input('C', StopoWord::continue_, "nz sends MIDI Continue message"),
    input('R', StopoWord::reset, "nz sends MIDI Reset message"),
    input('T', StopoWord::tune_request, "nz sends MIDI Tune Request message"),
    input('!', StopoWord::clear, "nz clears output"),
};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"progin", 0x98, Slot::progin, 1, kFrameColon, "progin: Program Change Receive",  // ÿ
     kProginRows},
    {"ctrlin", 0x1A, Slot::ctrlin, 2, kFrameColon, "ctrlin: Receive MIDI Control Changes",  // →
     kCtrlinRows},
    {"sxget", 0x10, Slot::sxget, 4, kFrameColon, "sxget: MIDI System Exclusive Receive",  // ►
     kSxgetRows},
    {"sxput", 0x11, Slot::sxput, 5, kFrameColon, "sxput: MIDI System Exclusive Send",  // ◄
     kSxputRows},
    {"sysxo", 0x14, Slot::sysxo, 9, kFrameColon, "sysxo: MIDI System Exclusive short send",  // ¶
     kSysxoRows},
    {"stopo", 0x9D, Slot::stopo, 8, kFrameDiamond,  // ¥
     "stopo: Send/Receive MIDI Real Time Messages (Start, Stop, etc.)", kStopoRows,
     {}, kNoClickSlot, Instances::single},
};
// clang-format on

}  // namespace

// The span takes its length from the array, and the array is static, so the view stays valid for
// the whole run. In the stopo entry the empty braces and kNoClickSlot are there to reach the last
// field by position.
std::span<const ModuleBox> midi_input_boxes() { return kBoxes; }

}  // namespace zun
