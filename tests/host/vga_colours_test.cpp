/*
 * Checks how a VGA text attribute byte becomes a terminal style in each colour mode, how that mode
 * is chosen from what the terminal offers, and how colour pairs are handed out. The mapping tests
 * go through the local map helper, which fixes the base of the exact colours at 16 and takes the
 * default palette unless a test passes its own. The pair test puts a lambda in the terminal's
 * place, which records each definition and can be told to refuse.
 */
#include "host/vga_colours.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/terminal_colour_pairs.h"

namespace {

using host::ColourMode;
using host::TerminalStyle;

TerminalStyle map(uint8_t attr, ColourMode mode, const host::VgaPalette& p = host::default_vga_palette()) {
    return host::map_attribute(attr, mode, 16, p);
}

TEST(VgaColours, AttributeBitsAndPalette) {
    // 0x9E is 1001 1110: the low four bits give foreground 14, bits 4 to 6 give background 1, and
    // bit 7 is blink, not a bright background.
    const auto a = host::decode_attribute(0x9E);
    EXPECT_EQ(a.foreground, 0x0E);
    EXPECT_EQ(a.background, 0x01);
    EXPECT_TRUE(a.blink);
    const auto b = host::decode_attribute(0x70);
    EXPECT_EQ(b.background, 7);
    EXPECT_FALSE(b.blink);
    const auto& p = host::default_vga_palette();
    EXPECT_EQ(p[1], (host::Rgb{0x00, 0x00, 0xAA}));  // VGA 1 is blue
    EXPECT_EQ(p[4], (host::Rgb{0xAA, 0x00, 0x00}));
    EXPECT_EQ(p[6], (host::Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
    EXPECT_EQ(p[14], (host::Rgb{0xFF, 0xFF, 0x55}));
}

TEST(VgaColours, AnsiModesSwapRedAndBlue) {
    // VGA index -> ANSI index: blue and red, cyan and yellow(brown) change places.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(host::vga_to_ansi(i), expected[i]) << i;
        EXPECT_EQ(map(uint8_t(i), ColourMode::kAnsi16).foreground, expected[i]) << i;
    }
    const TerminalStyle s = map(0x1C, ColourMode::kAnsi16);  // light red on blue
    EXPECT_EQ(s.foreground, 9);
    EXPECT_EQ(s.background, 4);
    // Eight colours: the bright bit becomes bold.
    const TerminalStyle e = map(0x1C, ColourMode::kAnsi8);
    // Foreground 12 splits into colour 4, which is ANSI 1, and the bright bit, which sets bold;
    // background 1 is ANSI 4.
    EXPECT_EQ(e, (TerminalStyle{1, 4, true, false, false}));
}

TEST(VgaColours, BlinkBitBlinksAndNeverBrightensTheBackground) {
    for (const ColourMode mode :
         {ColourMode::kDirect, ColourMode::kExact, ColourMode::kAnsi16, ColourMode::kAnsi8}) {
        // 0xF0 and 0x70 differ only in bit 7, so all but the blink must come out equal.
        const TerminalStyle s = map(0xF0, mode);
        const TerminalStyle plain = map(0x70, mode);
        EXPECT_TRUE(s.blink);
        EXPECT_FALSE(plain.blink);
        EXPECT_EQ(s.background, plain.background);
        EXPECT_EQ(s.foreground, plain.foreground);
    }
    EXPECT_EQ(map(0xF0, ColourMode::kAnsi16).background, 7);
}

TEST(VgaColours, ExactAndDirectModesUseTheRgb) {
    EXPECT_EQ(map(0x17, ColourMode::kExact).foreground, 16 + 7);
    EXPECT_EQ(map(0x17, ColourMode::kExact).background, 16 + 1);
    EXPECT_EQ(map(0x17, ColourMode::kDirect).foreground, 0xAAAAAA);
    EXPECT_EQ(map(0x17, ColourMode::kDirect).background, 0x0000AA);
    // A register set to another colour: direct mode shows it, ANSI mode the nearest default.
    host::VgaPalette p = host::default_vga_palette();
    // Entry 0 is now a blue close to entry 1, so in ANSI mode both map to 4: two VGA colours may
    // share one ANSI colour.
    p[0] = {0x00, 0x00, 0xA8};
    EXPECT_EQ(map(0x07, ColourMode::kDirect, p).background, 0x0000A8);
    EXPECT_EQ(map(0x07, ColourMode::kAnsi16, p).background, 4);
    EXPECT_EQ(map(0x01, ColourMode::kAnsi16, p).foreground, 4);
}

TEST(VgaColours, ModeFollowsWhatTheTerminalOffers) {
    using T = host::TerminalColours;
    EXPECT_EQ(host::choose_colour_mode(T{true, true, true, 1 << 24, 0x10000}), ColourMode::kDirect);
    EXPECT_EQ(host::choose_colour_mode(T{true, true, false, 256, 0x10000}), ColourMode::kExact);
    EXPECT_EQ(host::choose_colour_mode(T{true, false, false, 256, 0x10000}), ColourMode::kAnsi16);
    EXPECT_EQ(host::choose_colour_mode(T{true, true, false, 16, 64}), ColourMode::kAnsi16);  // too few pairs
    EXPECT_EQ(host::choose_colour_mode(T{true, true, false, 8, 64}), ColourMode::kAnsi8);
    EXPECT_EQ(host::choose_colour_mode(T{false, false, false, 0, 0}), ColourMode::kMono);
    EXPECT_EQ(host::exact_colour_base(T{true, true, false, 256, 0x10000}), 16);
    // With 16 colours there is no room above the first 16, so the exact colours have to start at
    // 0.
    EXPECT_EQ(host::exact_colour_base(T{true, true, false, 16, 256}), 0);
}

TEST(TerminalColourPairs, AllocatedOnceOnDemandAndZeroWhenExhausted) {
    std::vector<std::array<int, 3>> defined;
    bool refuse = false;
    // The limit of 3 counts pair 0, which stands for "no pair to give".
    host::TerminalColourPairs pairs(3, [&](int pair, int fg, int bg) {
        if (refuse) return false;
        defined.push_back({pair, fg, bg});
        return true;
    });
    EXPECT_EQ(pairs.pair_for(7, 0), 1);
    EXPECT_EQ(pairs.pair_for(4, 1), 2);
    EXPECT_EQ(pairs.pair_for(7, 0), 1);
    EXPECT_EQ(pairs.pair_for(1, 1), 0);  // only pairs 1 and 2 exist
    EXPECT_EQ(defined, (std::vector<std::array<int, 3>>{{1, 7, 0}, {2, 4, 1}}));
    // Without the clear the table would still be full, and a refusal could not be told from
    // exhaustion.
    pairs.clear();
    refuse = true;
    EXPECT_EQ(pairs.pair_for(5, 5), 0);
    EXPECT_EQ(pairs.allocated(), 0);
    refuse = false;
    EXPECT_EQ(pairs.pair_for(5, 5), 0);  // a refused combination is not asked again
    // The refusal used up no number, so the next new combination gets pair 1.
    EXPECT_EQ(pairs.pair_for(6, 6), 1);
}

}  // namespace
