#pragma once
// The 16 colours of VGA text mode and how a cell attribute maps onto what a terminal offers.
//
// An attribute byte holds the foreground in bits 0-3, the background in bits 4-6 and blink
// in bit 7 (the blinking-foreground setting of the video card, so there is no bright
// background).

#include <array>
#include <cstdint>

namespace host {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

using VgaPalette = std::array<Rgb, 16>;

// The colours of the 16 registers after a mode set.
const VgaPalette& default_vga_palette();

struct CellAttribute {
    uint8_t foreground;  // 0-15
    uint8_t background;  // 0-7
    bool blink;
};

constexpr CellAttribute decode_attribute(uint8_t attr) {
    return {uint8_t(attr & 0x0F), uint8_t((attr >> 4) & 0x07), (attr & 0x80) != 0};
}

// How the terminal shows colours.
enum class ColourMode {
    kDirect,  // 24-bit colour numbers, the exact RGB
    kExact,   // 16 redefinable colour registers set to the exact RGB
    kAnsi16,  // the ANSI 16 colours, bright ones for VGA 8-15
    kAnsi8,   // the ANSI 8 colours, bold for bright foregrounds
    kMono,    // no colour: bold, reverse and blink only
};

// What the terminal reports about itself.
struct TerminalColours {
    bool has_colours = false;
    bool can_change_colours = false;
    bool direct_colour = false;  // colour numbers are 24-bit RGB values
    int colours = 0;             // COLORS
    int pairs = 0;               // COLOR_PAIRS
};

ColourMode choose_colour_mode(const TerminalColours& t);

// First colour register used in kExact mode: 16 when the terminal has 256 colours, so that
// the user's own 16 stay as they were; else 0.
int exact_colour_base(const TerminalColours& t);

// VGA colour order is blue-green-red in bits 0-2, ANSI order red-green-blue: swap red and
// blue, keep the bright bit.
constexpr int vga_to_ansi(int vga) { return (vga & 0x0A) | ((vga & 1) << 2) | ((vga >> 2) & 1); }

// The terminal's rendering of one attribute: colour numbers for the colour system of the
// mode, and the text attributes to add.
struct TerminalStyle {
    int foreground = 0;
    int background = 0;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    friend constexpr bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// `palette` matters in kDirect mode (the RGB values themselves) and in the ANSI modes (a
// register changed from its default shows as the default colour nearest to it).
TerminalStyle map_attribute(uint8_t attr, ColourMode mode, int exact_base, const VgaPalette& palette);

// 24-bit colour number of a direct-colour terminal.
constexpr int direct_colour(Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

// The default register (0-15) whose colour lies nearest to `c`.
int nearest_default_colour(Rgb c);

}  // namespace host
