#pragma once
// INT 10h, the BIOS video services the program calls: 01h cursor shape, 02h cursor position,
// 05h active display page. What they set lives in the BIOS data area, where the terminal
// renderer reads it (active page, page start, cursor shape, cursor position per page).

#include <cstdint>

#include "pc/machine.h"

namespace pc {

inline constexpr uint8_t kVideoInterrupt = 0x10;
inline constexpr uint16_t kTextPageBytes = 0x1000;
inline constexpr uint8_t kTextPages = 8;

// Installed for the machine's whole life: it must not go before the machine, nor the
// machine before it.
class BiosVideo {
public:
    explicit BiosVideo(Machine& machine);
    BiosVideo(const BiosVideo&) = delete;
    BiosVideo& operator=(const BiosVideo&) = delete;

    // The INT 10h entry. Functions other than 01h, 02h and 05h change nothing.
    void dispatch(Regs& regs);

    uint8_t active_page() const;
    // Video memory offset of the active page from B800:0000.
    uint16_t page_start() const;
    uint16_t cursor_shape() const;  // start scan line high, end low; bit 13 hides the cursor
    bool cursor_hidden() const { return (cursor_shape() & 0x2000) != 0; }
    uint8_t cursor_row(uint8_t page) const;
    uint8_t cursor_column(uint8_t page) const;

private:
    void set_cursor_shape(const Regs& regs);     // 01h: CH start, CL end
    void set_cursor_position(const Regs& regs);  // 02h: BH page, DH row, DL column
    void set_active_page(const Regs& regs);      // 05h: AL page

    Segment bda_;
};

}  // namespace pc
