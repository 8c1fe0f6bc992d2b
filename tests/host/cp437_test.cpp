/*
 * Checks the code page table in both directions: codes 01h to FFh must give 255 distinct glyphs,
 * none of them a control character, and each glyph must lead back to its own code.
 */
#include "host/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, KnownGlyphs) {
    struct Case {
        uint8_t code;
        char32_t glyph;
    };
    // clang-format off
    const Case cases[] = {
        {0x00, U' '},     {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
        {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'}, {0x20, U' '},     {0x41, U'A'},     {0x7E, U'~'},
        {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
        {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xEA, U'\u03A9'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(host::cp437_to_unicode(c.code), c.glyph) << "code " << int(c.code);
}

TEST(Cp437, NoControlCharactersAndEveryGlyphDistinct) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        const char32_t g = host::cp437_to_unicode(uint8_t(code));
        // Shuts out both control ranges, below 20h and from 7Fh to 9Fh. Code 7Fh passes because it
        // maps to U+2302, and FFh because U+00A0 is the first value allowed again.
        EXPECT_TRUE(g >= 0x20 && (g < 0x7F || g >= 0xA0)) << "code " << code << " maps to a control";
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 255u);  // 00h is the second blank
}

TEST(Cp437, TypedCharactersFindTheirCode) {
    EXPECT_EQ(host::unicode_to_cp437(U' '), 0x20);  // never the 00h blank
    EXPECT_EQ(host::unicode_to_cp437(U'a'), 0x61);
    EXPECT_EQ(host::unicode_to_cp437(U'\u00E9'), 0x82);
    EXPECT_EQ(host::unicode_to_cp437(U'\u00FC'), 0x81);
    EXPECT_EQ(host::unicode_to_cp437(U'\u00B0'), 0xF8);
    EXPECT_EQ(host::unicode_to_cp437(U'\u20AC'), std::nullopt);  // no euro sign in the code page
    // Starts at 1 because 00h and 20h share the blank: the lookup answers 20h for it, so 00h could
    // not come back as itself.
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(host::unicode_to_cp437(host::cp437_to_unicode(uint8_t(code))), code);
    }
}

}  // namespace
