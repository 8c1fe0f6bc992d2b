/*
 * Tests the rules for 8.3 names and for search patterns, with no machine involved. Two tables
 * check which texts count as a name or a pattern and which names a pattern finds. Matching
 * compares position by position in a fixed form of 11 characters, 8 for the base and 3 for the
 * extension, padded with blanks.
 */
#include "pc/dos_names.h"

#include <gtest/gtest.h>

namespace {

// A plain name is also a valid pattern, so plain without pattern does not occur in the table.
struct NameCase {
    const char* name;
    bool plain;
    bool pattern;
};

TEST(DosNames, PlainNamesAndPatterns) {
    // The control character and the A after it are separate literals because "\x01A" would be read
    // as one hexadecimal escape.
    const NameCase cases[] = {
        {"SONG.ZPF", true, true},
        {"song.zpf", true, true},
        {"A", true, true},
        {"12345678.123", true, true},
        {"_LAST_.ZPF", true, true},
        {"X-1~{}.$$$", true, true},
        {"123456789.ZPF", false, false},  // base too long
        {"SONG.ZPFX", false, false},      // extension too long
        {"A.B.C", false, false},          // two dots
        {".ZPF", false, false},           // empty base
        {"SONG.", false, false},          // empty extension
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"DIR\\A.ZPF", false, false},  // separators
        {"DIR/A.ZPF", false, false},
        {"C:A.ZPF", false, false},  // drive
        {"A B.ZPF", false, false},  // blank
        {"A+B.ZPF", false, false},  // characters DOS forbids
        {"A\"B", false, false},
        {"A<B", false, false},
        {"A|B", false, false},
        {"A=B", false, false},
        {"A[B]", false, false},
        {"A;B", false, false},
        {"A,B", false, false},
        {"\x01"
         "A",
         false, false},                  // control character
        {"\xC3\xA9.ZPF", false, false},  // bytes 80h and up
        {"*.ZPF", false, true},          // wildcards only in patterns
        {"S?NG.*", false, true},
        {"*.*", false, true},
        {"*", false, true},
        {"*.ZPF\\", false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(pc::is_plain_dos_name(c.name), c.plain) << c.name;
        EXPECT_EQ(pc::is_dos_pattern(c.name), c.pattern) << c.name;
    }
}

TEST(DosNames, MatchingIsOnTheUpperCasedElevenCharacterForm) {
    struct Match {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Match cases[] = {
        {"song.zpf", "*.ZPF", true},       {"SONG.ZPF", "*.zpf", true},    {"SONG.ZP", "*.ZPF", false},
        {"SONG", "*.ZPF", false},          {"SONG", "*.*", true},          {"SONG", "*", true},
        {"SONG.ZPF", "*", false},          {"SONG.ZPF", "S?NG.ZPF", true}, {"SNG.ZPF", "S?NG.ZPF", false},
        {"AB.ZPF", "AB??.ZPF", true},      {"ABCDE.ZPF", "AB*.ZPF", true}, {"XB.ZPF", "AB*.ZPF", false},
        {"A B.ZPF", "*.ZPF", false},  // a host name that is no DOS name is never matched
        {"LONGNAME1.ZPF", "*.ZPF", false},
    };
    for (const Match& c : cases) {
        const auto fcb = pc::fcb_name(c.pattern);
        // Stops the test before an empty result would be dereferenced.
        ASSERT_TRUE(fcb) << c.pattern;
        EXPECT_EQ(pc::dos_name_matches(c.name, *fcb), c.matches) << c.name << " ~ " << c.pattern;
    }
    const auto fcb = pc::fcb_name("ab*.z?");
    ASSERT_TRUE(fcb);
    // The star fills the rest of its field with question marks, here six after AB. The extension
    // z? is two long and is padded with one blank.
    EXPECT_EQ(std::string(fcb->begin(), fcb->end()), "AB??????Z? ");
}

}  // namespace
