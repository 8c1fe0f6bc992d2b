/*
 * Answers INT 10h by changing text memory and the BIOS data area directly. The constructor loads
 * the default colours and hooks the vector; from then on dispatch picks a service by AH, and each
 * service takes its arguments from the caller's registers. Cursor positions, the active page and
 * the page start are read back from the data area on each use, so a program that writes there
 * itself is obeyed too. The colour registers are kept in the object, with a counter that tells a
 * renderer when to reload them. Teletype output reuses the scroll service when it runs past the
 * last row.
 */
#include "pc/bios_video.h"

#include "pc/bios_data.h"

namespace pc {

namespace {

constexpr uint8_t kNormalAttribute = 0x07;

// The colour registers of the 16 text colours after a mode set: attribute colour 6 shows
// register 14h, colours 8-15 registers 38h-3Fh.
constexpr std::array<uint8_t, 16> kAttributeRegisters{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// Indexed by text colour, not by register number: entry 6 (42, 21, 0) ends up in register 14h.
// Components are 6 bits, 0 to 63.
constexpr std::array<BiosVideo::Dac, 16> kDefaultColours{{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

}  // namespace

BiosVideo::BiosVideo(Machine& machine) : memory_(machine.memory()), bda_(machine.memory(), kBiosDataSegment) {
    // Only the colours are set up here; text memory and cursors stay as they are until a mode set.
    reset_colour_registers();
    vector_ = machine.install_vector(kVideoInterrupt, "bios_video", [this](Regs& r) { dispatch(r); });
}

void BiosVideo::dispatch(Regs& regs) {
    switch (regs.ah()) {
    case 0x01: return set_cursor_shape(regs);
    case 0x02: return set_cursor_position(regs);
    case 0x05: return set_active_page(regs);
    case 0x00: return set_mode(regs);
    case 0x06: return scroll_up(regs);
    case 0x09: return write_char_attr(regs);
    case 0x0E: return teletype(regs);
    case 0x10:
        if (regs.al() == 0x10) set_colour_register(regs);
        return;
    default: return;
    }
}

uint8_t BiosVideo::attribute_register(uint8_t colour) { return kAttributeRegisters[colour & 15]; }

void BiosVideo::reset_colour_registers() {
    // Registers that no text colour shows become black, so colours a program loaded there do not
    // outlive a mode set.
    dac_.fill(Dac{});
    for (size_t c = 0; c < kAttributeRegisters.size(); ++c) dac_[kAttributeRegisters[c]] = kDefaultColours[c];
    ++colour_changes_;
}

uint32_t BiosVideo::cell(uint8_t page, uint8_t row, uint8_t column) const {
    // Two bytes per cell, character first and attribute second: row 2, column 3 lies (2 * 80 + 3)
    // * 2 = 326 bytes into its page.
    return linear(kTextSegment, uint16_t(page * kTextPageBytes + (row * kTextColumns + column) * 2));
}

// Only the colour text modes exist here; a mode set clears all eight pages to blanks in
// attribute 07h, shows page 0 with its cursor at the top left and resets the colours.
void BiosVideo::set_mode(const Regs& regs) {
    // Bit 7 is dropped, so AL = 83h selects mode 3, and the pages are cleared all the same.
    const uint8_t mode = regs.al() & 0x7F;
    if (mode != 2 && mode != 3 && mode != 7) return;
    for (uint8_t page = 0; page < kTextPages; ++page) {
        for (uint16_t i = 0; i < kTextPageBytes / 2; ++i) {
            const uint32_t at = linear(kTextSegment, uint16_t(page * kTextPageBytes + 2 * i));
            memory_.write8(at, ' ');
            memory_.write8(at + 1, kNormalAttribute);
        }
        bda_.set_u16(uint16_t(kBdaCursorPositions + 2 * page), 0);
    }
    bda_.set_u8(kBdaActivePage, 0);
    bda_.set_u16(kBdaPageStart, 0);
    reset_colour_registers();
}

void BiosVideo::scroll_up(const Regs& regs) {
    const uint8_t top = regs.ch(), left = regs.cl();
    // Only the lower right corner is clamped; an upper left corner off the screen then fails the
    // next test and nothing scrolls.
    const uint8_t bottom = regs.dh() < kTextRows ? regs.dh() : kTextRows - 1;
    const uint8_t right = regs.dl() < kTextColumns ? regs.dl() : kTextColumns - 1;
    if (top > bottom || left > right) return;
    const uint8_t height = uint8_t(bottom - top + 1);
    // A count of 0 or one larger than the window blanks it whole. With rows 5 to 10 and AL = 2,
    // rows 5 to 8 take rows 7 to 10, and rows 9 and 10 are blanked.
    const uint8_t lines = regs.al() == 0 || regs.al() > height ? height : regs.al();
    const uint8_t page = active_page();
    // Must run from top to bottom: each source row lies below its target, so it is copied before
    // it is overwritten.
    for (uint8_t row = top; row <= bottom; ++row) {
        const bool moved = row + lines <= bottom;
        for (uint8_t col = left; col <= right; ++col) {
            const uint32_t to = cell(page, row, col);
            if (moved) {
                const uint32_t from = cell(page, uint8_t(row + lines), col);
                memory_.write8(to, memory_.read8(from));
                memory_.write8(to + 1, memory_.read8(from + 1));
            } else {
                memory_.write8(to, ' ');
                memory_.write8(to + 1, regs.bh());
            }
        }
    }
}

// Cells from the cursor on, wrapping onto the next rows but never past the page; the cursor
// stays where it is.
void BiosVideo::write_char_attr(const Regs& regs) {
    if (regs.bh() >= kTextPages) return;
    const uint16_t start = uint16_t(cursor_row(regs.bh()) * kTextColumns + cursor_column(regs.bh()));
    // With the cursor at row 24, column 78, start is 1998, so CX = 5 writes just two cells. CX = 0
    // writes none.
    for (uint32_t i = 0; i < regs.cx && start + i < uint32_t(kTextColumns) * kTextRows; ++i) {
        const uint32_t at = linear(kTextSegment, uint16_t(regs.bh() * kTextPageBytes + 2 * (start + i)));
        memory_.write8(at, regs.al());
        memory_.write8(at + 1, regs.bl());
    }
}

// BEL, BS, LF and CR act; any other character is written keeping the cell's attribute. The
// page scrolls when a line feed or a wrap passes the last row.
void BiosVideo::teletype(const Regs& regs) {
    // The tap comes before any handling, so it also receives control characters, BEL included.
    if (teletype_tap_) teletype_tap_(regs.al());
    const uint8_t page = active_page();
    uint8_t row = cursor_row(page), col = cursor_column(page);
    switch (regs.al()) {
    case 0x07: return;
    case 0x08:
        // Backspace stops at column 0 and erases nothing.
        if (col > 0) --col;
        break;
    case 0x0A: ++row; break;
    case 0x0D: col = 0; break;
    default:
        memory_.write8(cell(page, row, col), regs.al());
        if (++col == kTextColumns) {
            col = 0;
            ++row;
        }
    }
    if (row >= kTextRows) {
        Regs scroll;
        scroll.ax = 0x0601;
        // The new bottom row takes the attribute of the last row's first cell, passed in BH as the
        // fill. It has to be read before the scroll moves that row.
        scroll.bx = uint16_t(memory_.read8(cell(page, kTextRows - 1, 0) + 1) << 8);
        scroll.dx = uint16_t((kTextRows - 1) << 8 | (kTextColumns - 1));
        scroll_up(scroll);
        row = kTextRows - 1;
    }
    bda_.set_u16(uint16_t(kBdaCursorPositions + 2 * page), uint16_t(row << 8 | col));
}

void BiosVideo::set_colour_register(const Regs& regs) {
    // BX is tested as a full word because it indexes the 256 entries directly.
    if (regs.bx > 0xFF) return;
    dac_[regs.bx] = Dac{uint8_t(regs.dh() & 0x3F), uint8_t(regs.ch() & 0x3F), uint8_t(regs.cl() & 0x3F)};
    ++colour_changes_;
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
    // The page start has to change together with the page number, since writes go by the number
    // and page_start() reports this offset.
    bda_.set_u16(kBdaPageStart, uint16_t(regs.al() * kTextPageBytes));
}

uint8_t BiosVideo::active_page() const { return bda_.u8(kBdaActivePage); }
uint16_t BiosVideo::page_start() const { return bda_.u16(kBdaPageStart); }
uint16_t BiosVideo::cursor_shape() const { return bda_.u16(kBdaCursorShape); }
uint8_t BiosVideo::cursor_row(uint8_t page) const {
    // The row is the high byte of the slot, hence the + 1; the mask keeps the read within the
    // eight slots, so page 9 reads as page 1.
    return bda_.u8(uint16_t(kBdaCursorPositions + 2 * (page & 7) + 1));
}
uint8_t BiosVideo::cursor_column(uint8_t page) const {
    return bda_.u8(uint16_t(kBdaCursorPositions + 2 * (page & 7)));
}

}  // namespace pc
