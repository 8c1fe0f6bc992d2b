#pragma once
// Console output through the BIOS video services, as the setup utility and the installer
// print: printable characters in attribute 07h on page 0, control characters through the
// teletype alone.

#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace zun {

class BiosConsole {
public:
    explicit BiosConsole(pc::Machine& machine) : machine_(machine) {}

    // 80 by 25 colour text, cleared, cursor at the top left.
    void set_text_mode();
    // Blanks the whole page in attribute 07h and puts the cursor at the top left, leaving
    // the colour registers alone.
    void clear_screen();
    void set_cursor(uint8_t row, uint8_t column);
    void print_text(std::string_view text);
    void new_line() { print_text("\r\n"); }
    // Sets the background colour (colour register 0), 6 bits per component.
    void set_background(uint8_t red, uint8_t green, uint8_t blue);

private:
    void video(pc::Regs& regs);

    pc::Machine& machine_;
};

}  // namespace zun
