// The path field: the current drive and directory shown, and typing a drive or a path.

#include <string>

#include "page0_fixture.h"
#include "pc/dos_disk.h"
#include "workspace/path_field.h"

namespace zun::test {
namespace {

class PathField : public Page0Test {
protected:
    PathField() {
        std::filesystem::create_directories(work() / "sub");
        std::filesystem::create_directories(dir / "x");
    }
    std::string current() { return dos->disk().current_host_directory(); }
    // DOS starts afresh in "work".
    void restart_dos() {
        dos.reset();
        pc::DosHost host;
        host.start_directory = work().string();
        dos = pc::install_dos_services(program.machine, host);
    }
};

struct PathCase {
    const char* typed;
    std::string where;  // relative to the temporary directory; "/" for the root
};

TEST_F(PathField, TypedPathChangesTheDirectoryByItsFirstAndThirdCharacter) {
    // clang-format off
    const PathCase cases[] = {
        {"\\", "/"},
        {"C:\\", "/"},
        {"c:\\", "/"},
        {"C:SUB", "work"},     // a drive and a name without "\": only the drive
        {"C:", "work"},
        {"..\\x", "x"},        // third character "\": the whole text
        {"..", "work"},        // nothing but a drive that is none
        {"..\\work\\sub", "work/sub"},
        {"sub", "work"},
        {"Q:\\", "work"},      // no such drive
        {"\\nosuch", "work"},  // a failed change keeps the old drive
        {"", "work"},
    };
    // clang-format on
    for (const PathCase& c : cases) {
        restart_dos();
        type(std::string(c.typed) + "\r");
        click(16, 60);
        const std::string expected = c.where == "/" ? "/" : (dir / c.where).string();
        EXPECT_EQ(current(), expected) << c.typed;
        EXPECT_EQ(text_at(16, 44, 3), "C:\\") << c.typed;
        EXPECT_EQ(attr_at(16, 44), 0x03) << c.typed;
    }
}

TEST_F(PathField, ShowsDriveAndDirectoryCutToTheField) {
    show_path(program);
    std::string shown = "C:\\" + pc::DosDisk(work().string()).current_directory();
    EXPECT_EQ(text_at(16, 44, int(shown.size())), shown);
    EXPECT_EQ(shown_drive_letter(program), 'C');

    std::filesystem::create_directories(work() / "aaaaaaaa" / "bbbbbbbb" / "cccccccc");
    type("..\\work\\aaaaaaaa\\bbbbbbbb\\cccccccc\r");
    click(16, 44);
    shown = "C:\\" + pc::DosDisk(current()).current_directory();
    ASSERT_GT(shown.size(), 35u);
    EXPECT_EQ(text_at(16, 44, 35), shown.substr(0, 35));
    EXPECT_EQ(text_at(16, 79, 1), "\xBA");  // the frame after the field stays
}

TEST_F(PathField, CtrlCWhileTypingAPathDoesNotEndTheProgram) {
    type("..");
    press(0x2E03);
    type("\\x\r");
    click(16, 44);
    EXPECT_EQ(current(), (dir / "x").string());
}

}  // namespace
}  // namespace zun::test
