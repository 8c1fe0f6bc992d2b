#include "pc/dos_errors.h"
#include "pc/dos_names.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

std::string upper(std::string s) {
    for (char& c : s) c = c == '/' ? '\\' : pc::dos_upper(c);
    return s;
}

TEST_F(DosFixture, StartDirectoryIsTheCurrentDirectoryOfCShownUpperCased) {
    EXPECT_EQ(call(0x1900).al(), 2);
    const pc::Regs r = call(0x4700, 0, 0, 0);  // DL 0: the current drive
    ASSERT_FALSE(r.carry());
    // The temporary directory's name is no 8.3 name; it is shown as it stands.
    EXPECT_EQ(get(0, root.size()), upper(root.substr(1)) + '\0');
    EXPECT_FALSE(call(0x4700, 0, 0, 3).carry());  // DL 3: C:
    EXPECT_EQ(call(0x4700, 0, 0, 1).ax, pc::kDosErrorInvalidDrive);
    EXPECT_TRUE(call(0x4700, 0, 0, 4).carry());
}

TEST_F(DosFixture, PathsResolveComponentByComponentWithoutRegardToCase) {
    make_dir("Songs");
    make_dir("Songs/Old");
    make_file("Songs/Old/Tune.zpf", "tune");
    for (const char* path : {"songs\\old\\tune.zpf", "SONGS\\OLD\\TUNE.ZPF", "Songs/Old/TUNE.zpf",
                             ".\\SONGS\\.\\OLD\\..\\OLD\\TUNE.ZPF"}) {
        const uint16_t h = open(path);
        EXPECT_EQ(read(h, 10), "tune") << path;
        close(h);
    }
    const std::string absolute = "C:\\" + upper(root.substr(1)) + "\\SONGS\\OLD\\TUNE.ZPF";
    // The temporary directory itself cannot be named: only 8.3 names are accepted.
    EXPECT_EQ(call_name(0x3D00, absolute).ax, pc::kDosErrorPathNotFound);

    EXPECT_FALSE(call_name(0x3B00, "songs\\OLD").carry());
    call(0x4700);
    const std::string shown = upper(root.substr(1)) + "\\SONGS\\OLD";
    EXPECT_EQ(get(0, shown.size() + 1), shown + '\0');
}

TEST_F(DosFixture, ChangeDirectoryRules) {
    make_dir("a");
    make_dir("a/b");
    make_file("a/file.txt", "");
    struct Case {
        const char* path;
        uint16_t error;   // 0: changes
        const char* now;  // the current directory afterwards, below the start, or "/..." absolute
    };
    const Case cases[] = {
        {"a\\file.txt", pc::kDosErrorPathNotFound, ""},
        {"A", 0, "A"},
        {"B", 0, "A\\B"},
        {"..", 0, "A"},
        {"..\\a\\B", 0, "A\\B"},
        {"..\\..", 0, ""},
        {"C:A\\B\\", 0, "A\\B"},  // a trailing backslash is taken
        {"\\..\\..", 0, "/"},     // never above the root
        {"\\", 0, "/"},
        {"D:\\", pc::kDosErrorInvalidDrive, "/"},
        {"A:", pc::kDosErrorInvalidDrive, "/"},
        {"NOSUCH", pc::kDosErrorPathNotFound, "/"},
        {"", pc::kDosErrorPathNotFound, "/"},
    };
    for (const Case& c : cases) {
        const pc::Regs r = call_name(0x3B00, c.path);
        EXPECT_EQ(r.carry() ? r.ax : 0, c.error) << c.path;
        std::string expected = c.now[0] == '/' ? std::string(c.now + 1) : upper(root.substr(1));
        if (c.now[0] != '/' && c.now[0] != '\0') expected += std::string("\\") + c.now;
        call(0x4700);
        EXPECT_EQ(dos->disk().current_directory(), expected) << c.path;
    }
    // From the root, the way back goes through 8.3 names only.
    EXPECT_EQ(call_name(0x3B00, "TMP").carry(), false);
    EXPECT_EQ(dos->disk().current_directory(), "TMP");
}

TEST_F(DosFixture, SelectDriveKeepsC) {
    EXPECT_EQ(call(0x0E00, 0, 0, 0).al(), 3);  // A: does not exist
    EXPECT_EQ(call(0x1900).al(), 2);
    EXPECT_EQ(call(0x0E00, 0, 0, 2).al(), 3);
    EXPECT_EQ(call(0x1900).al(), 2);
}

TEST_F(DosFixture, ExactSpellingWinsAmongNamesThatDifferOnlyInCase) {
    make_file("tune.zpf", "lower");
    make_file("TUNE.ZPF", "upper");
    const uint16_t a = open("tune.zpf");
    EXPECT_EQ(read(a, 10), "lower");
    const uint16_t b = open("Tune.Zpf");  // neither spelling: the first in byte order
    EXPECT_EQ(read(b, 10), "upper");
}

}  // namespace
