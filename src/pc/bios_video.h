#pragma once
// INT 10h, the BIOS video services the programs call: 00h mode set (colour text), 01h cursor
// shape, 02h cursor position, 05h active display page, 06h scroll up, 09h write character and
// attribute, 0Eh teletype output, 10h/10h set one colour register. What they set lives in the
// BIOS data area, where the terminal renderer reads it (active page, page start, cursor shape,
// cursor position per page); the colour registers are the card's own.

#include <array>
#include <cstdint>
#include <functional>

#include "pc/machine.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"

namespace pc {

// Must go before the machine; removing it gives INT 10h back what it held.
class BiosVideo {
public:
    explicit BiosVideo(Machine& machine);
    BiosVideo(const BiosVideo&) = delete;
    BiosVideo& operator=(const BiosVideo&) = delete;

    // The INT 10h entry. Other functions change nothing.
    void dispatch(Regs& regs);

    // A colour register of the card, 6 bits per component.
    struct Dac {
        uint8_t red = 0, green = 0, blue = 0;
        friend constexpr bool operator==(Dac, Dac) = default;
    };
    Dac colour_register(uint8_t n) const { return dac_[n]; }
    // The register that text attribute colour c (0-15) shows, as a mode set leaves the
    // attribute palette.
    static uint8_t attribute_register(uint8_t colour);
    // Every character given to the teletype output is passed on here as well, so a program
    // that prints line by line can be shown as ordinary terminal lines.
    void set_teletype_tap(std::function<void(uint8_t)> tap) { teletype_tap_ = std::move(tap); }
    // Counts changes of the colour registers, so a renderer knows when to take them again.
    uint32_t colour_changes() const { return colour_changes_; }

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
    void set_mode(const Regs& regs);             // 00h: AL mode (text modes 2, 3, 7)
    void scroll_up(const Regs& regs);            // 06h: AL lines (0 clears), BH fill, CX-DX window
    void write_char_attr(const Regs& regs);      // 09h: AL char, BL attribute, BH page, CX count
    void teletype(const Regs& regs);             // 0Eh: AL char on the active page
    void set_colour_register(const Regs& regs);  // 10h/10h: BX register, DH red, CH green, CL blue
    void reset_colour_registers();
    uint32_t cell(uint8_t page, uint8_t row, uint8_t column) const;

    Memory& memory_;
    Segment bda_;
    std::array<Dac, 256> dac_{};
    uint32_t colour_changes_ = 0;
    std::function<void(uint8_t)> teletype_tap_;
    Registration vector_;
};

}  // namespace pc
