/*
 * Turns a VGA text attribute into the colour numbers and text flags that a given terminal can
 * show. The mode is chosen from what the terminal reports, and map_attribute then splits the
 * attribute byte and renders it in that mode. The ANSI modes go through the default palette first,
 * so a reprogrammed register still gets a fitting colour. No state is kept here: the current
 * palette comes in with the call.
 */
#include "host/vga_colours.h"

namespace host {

namespace {

// clang-format off
constexpr VgaPalette kDefaultPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// The default register that stands for register `index` on a terminal without exact colours.
int ansi_source(int index, const VgaPalette& palette) {
    if (palette[index] == kDefaultPalette[index]) return index;
    return nearest_default_colour(palette[index]);
}

}  // namespace

const VgaPalette& default_vga_palette() { return kDefaultPalette; }

int nearest_default_colour(Rgb c) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = long(c.r) - kDefaultPalette[i].r;
        const long dg = long(c.g) - kDefaultPalette[i].g;
        const long db = long(c.b) - kDefaultPalette[i].b;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lower register win a tie; the negative start value makes
        // register 0 the first candidate.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

ColourMode choose_colour_mode(const TerminalColours& t) {
    if (!t.has_colours || t.colours < 8 || t.pairs < 2) return ColourMode::kMono;
    // 16 x 8 foreground and background combinations, pair 0 being fixed.
    constexpr int kPairsWanted = 16 * 8 + 1;
    // With fewer than 129 pairs, both RGB-exact modes give way to the ANSI ones.
    if (t.direct_colour && t.pairs >= kPairsWanted) return ColourMode::kDirect;
    if (t.can_change_colours && t.colours >= 16 && t.pairs >= kPairsWanted) return ColourMode::kExact;
    if (t.colours >= 16) return ColourMode::kAnsi16;
    return ColourMode::kAnsi8;
}

int exact_colour_base(const TerminalColours& t) { return t.colours >= 256 ? 16 : 0; }

TerminalStyle map_attribute(uint8_t attr, ColourMode mode, int exact_base, const VgaPalette& palette) {
    const CellAttribute a = decode_attribute(attr);
    TerminalStyle s;
    s.blink = a.blink;
    switch (mode) {
    case ColourMode::kDirect:
        s.foreground = direct_colour(palette[a.foreground]);
        s.background = direct_colour(palette[a.background]);
        break;
    case ColourMode::kExact:
        s.foreground = exact_base + a.foreground;
        s.background = exact_base + a.background;
        break;
    case ColourMode::kAnsi16:
        s.foreground = vga_to_ansi(ansi_source(a.foreground, palette));
        s.background = vga_to_ansi(ansi_source(a.background, palette));
        break;
    case ColourMode::kAnsi8: {
        const int fg = vga_to_ansi(ansi_source(a.foreground, palette));
        // With the default palette, VGA 12 (bright red) is ANSI 9 here and becomes colour 1 plus
        // bold.
        s.foreground = fg & 7;
        s.bold = (fg & 8) != 0;
        // A register reprogrammed close to a bright colour can yield 8-15 even for a background,
        // hence the mask.
        s.background = vga_to_ansi(ansi_source(a.background, palette)) & 7;
        break;
    }
    case ColourMode::kMono:
        s.bold = (a.foreground & 8) != 0;
        // Reverse stands for dark text on a lit background: 0x70 gives it, 0x17 does not.
        s.reverse = a.background != 0 && (a.foreground & 7) == 0;
        break;
    }
    return s;
}

}  // namespace host
