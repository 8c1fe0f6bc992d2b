// The command tail made from the text given, and the two file control blocks parsed from it.
#include "install/command_tail.h"

#include "install_fixture.h"

namespace {

using install_test::InstallFixture;
using Layout = zun::InstallLayout;

struct Fcb {
    uint8_t drive;
    std::string name;  // name and extension, 11 characters
    bool rest_zero;
};

// Reads block n back from memory: byte 0 is the drive, with 0 for none given and 1 for A:, bytes 1
// to 11 are the blank-padded name, and the rest must be zero.
Fcb fcb(const pc::Segment& d, int n) {
    const uint16_t at = uint16_t(Layout::kFcbs + n * Layout::kFcbBytes);
    Fcb f{d.u8(at), "", true};
    for (uint16_t i = 1; i <= 11; ++i) f.name += char(d.u8(uint16_t(at + i)));
    for (uint16_t i = 12; i < Layout::kFcbBytes; ++i)
        f.rest_zero = f.rest_zero && d.u8(uint16_t(at + i)) == 0;
    return f;
}

TEST_F(InstallFixture, TailsLoseTheirTrailingBlanksAndFillTheFileControlBlocks) {
    struct Case {
        std::string text;
        uint8_t count;
        Fcb first, second;
    };
    // Leading blanks stay and count: the second text has 2 blanks, 9 characters, 2 blanks and 5
    // characters, which makes 18. Names are cut to eight and three characters, and a third word
    // reaches neither block.
    const std::vector<Case> cases = {
        {" \r", 0, {0, std::string(11, ' '), true}, {0, std::string(11, ' '), true}},
        {"  a:foo.txt  bar.c  \r", 18, {1, "FOO     TXT", true}, {0, "BAR     C  ", true}},
        {"longfilename.extension d:x third\r", 32, {0, "LONGFILEEXT", true}, {4, "X          ", true}},
        {"only", 4, {0, "ONLY       ", true}, {0, std::string(11, ' '), true}},
    };
    const pc::Segment d = calls.data();
    for (const Case& c : cases) {
        // The 0xAA filling shows that the blanks and zeros found later were written by parse_fcbs.
        d.fill(Layout::kFcbs, 2 * Layout::kFcbBytes, 0xAA);
        calls.put_text(uint16_t(Layout::kTail + 1), c.text, 100);
        EXPECT_EQ(zun::to_dos_command_tail(d, Layout::kTail), c.count) << c.text;
        EXPECT_EQ(d.u8(Layout::kTail), c.count) << c.text;
        // The carriage return is not counted; "only" comes without one and must have it all the
        // same.
        EXPECT_EQ(d.u8(uint16_t(Layout::kTail + 1 + c.count)), 0x0D) << c.text;
        zun::parse_fcbs(d, uint16_t(Layout::kTail + 1), Layout::kFcbs);
        for (int n = 0; n < 2; ++n) {
            const Fcb got = fcb(d, n);
            const Fcb& want = n == 0 ? c.first : c.second;
            EXPECT_EQ(got.drive, want.drive) << c.text << " block " << n;
            EXPECT_EQ(got.name, want.name) << c.text << " block " << n;
            EXPECT_TRUE(got.rest_zero) << c.text << " block " << n;
        }
    }
}

}  // namespace
