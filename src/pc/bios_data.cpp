#include "pc/bios_data.h"

#include "pc/pc_constants.h"

namespace pc {

namespace {

struct WordField {
    uint16_t offset;
    uint16_t value;
};

// Colour text mode 3 on page 0, 640 KB, two serial ports, an empty keyboard buffer.
constexpr WordField kPowerOnWords[] = {
    {kBdaCom1, 0x03F8},
    {kBdaCom2, 0x02F8},
    {kBdaEquipment, 0x0227},  // 2 serial ports, 80x25 colour, maths unit, 1 floppy
    {kBdaMemoryKb, 640},
    {kBdaKeyboardHead, kBdaKeyboardBuffer},
    {kBdaKeyboardTail, kBdaKeyboardBuffer},
    {kBdaColumns, kTextColumns},
    {kBdaPageSize, kTextPageBytes},
    {kBdaPageStart, 0},
    {kBdaCursorShape, 0x0607},
    {kBdaCrtcPort, 0x03D4},
    {kBdaKeyboardStart, kBdaKeyboardBuffer},
    {kBdaKeyboardEnd, kBdaKeyboardBuffer + 32},
};

}  // namespace

void init_bios_data(Memory& memory) {
    const Segment bda(memory, kBiosDataSegment);
    bda.fill(0, 0x100, 0);
    for (const WordField& f : kPowerOnWords) bda.set_u16(f.offset, f.value);
    bda.set_u8(kBdaVideoMode, 3);
    bda.set_u8(kBdaActivePage, 0);
    bda.set_u8(kBdaRows, kTextRows - 1);
}

}  // namespace pc
