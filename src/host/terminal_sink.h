#pragma once
// What the text renderer draws on: a terminal screen of character cells. The curses binding
// implements it; tests record the calls.

#include <cstdint>
#include <string_view>

#include "host/vga_colours.h"
#include "pc/pc_constants.h"

namespace host {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
    friend constexpr bool operator==(TerminalSize, TerminalSize) = default;
};

// The hardware text cursor as the BIOS keeps it: position on the shown page, and its shape
// as start and end scan lines (a start line with bit 5 set, 20h, hides it).
struct TextCursor {
    bool visible = false;
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t start_line = 6;
    uint8_t end_line = 7;
    friend constexpr bool operator==(const TextCursor&, const TextCursor&) = default;
};

class TerminalSink {
public:
    virtual ~TerminalSink() = default;
    virtual TerminalSize size() = 0;
    // Blanks the screen and makes the next present() repaint every cell of the terminal.
    virtual void clear_all() = 0;
    // One cell: a code page 437 character and a VGA attribute.
    virtual void put_cell(int row, int column, uint8_t character, uint8_t attribute) = 0;
    // A plain text on a blank screen, wrapped at the screen's width.
    virtual void show_message(std::string_view text) = 0;
    virtual void set_cursor(const TextCursor& cursor) = 0;
    virtual void set_palette(const VgaPalette& palette) = 0;
    // Sends what was drawn to the terminal.
    virtual void present() = 0;
};

}  // namespace host
