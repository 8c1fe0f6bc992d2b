#include "pc/bios_video.h"

#include "pc/bios_data.h"

namespace pc {

BiosVideo::BiosVideo(Machine& machine) : bda_(machine.memory(), kBiosDataSegment) {
    machine.set_vector(kVideoInterrupt,
                       machine.register_handler("bios_video", [this](Regs& r) { dispatch(r); }));
}

void BiosVideo::dispatch(Regs& regs) {
    switch (regs.ah()) {
    case 0x01: return set_cursor_shape(regs);
    case 0x02: return set_cursor_position(regs);
    case 0x05: return set_active_page(regs);
    default: return;
    }
}

void BiosVideo::set_cursor_shape(const Regs& regs) { bda_.set_u16(kBdaCursorShape, regs.cx); }

void BiosVideo::set_cursor_position(const Regs& regs) {
    // Pages beyond the eight of the text mode have no cursor slot.
    if (regs.bh() >= kTextPages) return;
    bda_.set_u16(uint16_t(kBdaCursorPositions + 2 * regs.bh()), uint16_t(regs.dh() << 8 | regs.dl()));
}

void BiosVideo::set_active_page(const Regs& regs) {
    if (regs.al() >= kTextPages) return;
    bda_.set_u8(kBdaActivePage, regs.al());
    bda_.set_u16(kBdaPageStart, uint16_t(regs.al() * kTextPageBytes));
}

uint8_t BiosVideo::active_page() const { return bda_.u8(kBdaActivePage); }
uint16_t BiosVideo::page_start() const { return bda_.u16(kBdaPageStart); }
uint16_t BiosVideo::cursor_shape() const { return bda_.u16(kBdaCursorShape); }
uint8_t BiosVideo::cursor_row(uint8_t page) const {
    return bda_.u8(uint16_t(kBdaCursorPositions + 2 * (page & 7) + 1));
}
uint8_t BiosVideo::cursor_column(uint8_t page) const {
    return bda_.u8(uint16_t(kBdaCursorPositions + 2 * (page & 7)));
}

}  // namespace pc
