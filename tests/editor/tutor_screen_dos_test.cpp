// "tutor.scr" and the beeps through the emulated PC's own DOS services over a host directory.
#include <string>

#include "editor/palette_page.h"
#include "editor/palette_screen.h"
#include "pc/dos_services.h"
#include "screen/error_report.h"
#include "support/editor_fixture.h"
#include "support/temp_dir.h"

namespace zun::test {
namespace {

class TutorScreenDosTest : public EditorTest {
protected:
    // The emulated DOS starts in the temporary directory, so a bare file name is looked up there.
    TutorScreenDosTest() {
        pc::DosHost host;
        host.start_directory = dir.path().string();
        dos = pc::install_dos_services(program.machine, host);
        ConfigBlock(program.ds).set_tutor_screen(1);
    }
    // Declared before dos and therefore destroyed after it: the directory outlasts the services
    // that use it.
    TempDir dir;
    std::unique_ptr<pc::DosServices> dos;
};

TEST_F(TutorScreenDosTest, FileInTheCurrentDirectoryIsReadWhateverItsCase) {
    std::vector<uint8_t> screen(pc::kTextCellBytes);
    // Each cell gets the letter of its number modulo 26, so row 0 starts with "abcde".
    for (size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = uint8_t('a' + i / 2 % 26);
        screen[i + 1] = 0x1E;
    }
    write_file(dir / "TUTOR.SCR", screen);
    load_palette_page(program);
    EXPECT_EQ(text_at(0, 0, 0, 5), "abcde");
    EXPECT_EQ(page(0).attr(cell_offset(24, 79)), 0x1E);
}

TEST_F(TutorScreenDosTest, ShortFileLeavesTheRestAndAMissingOneGivesTheBuiltIn) {
    // Ten bytes fill five cells, the last one at offset 8.
    write_file(dir / "tutor.scr", std::vector<uint8_t>(10, 0x41));
    load_palette_page(program);
    EXPECT_EQ(page(0).ch(8), 0x41);
    EXPECT_EQ(page(0).ch(10), 0);

    // The short file's cells are still on page 0, so the built-in screen has to replace them.
    std::filesystem::remove(dir / "tutor.scr");
    load_palette_page(program);
    EXPECT_EQ(page(0).ch(cell_offset(0, 3)), palette_screen()[cell_offset(0, 3)]);
    EXPECT_EQ(text_at(0, 16, 4, 4), "QUIT");
}

TEST_F(TutorScreenDosTest, BeepWritesTwoBells) {
    beep(program);
    // Character 7 is the bell, and both must pass through the DOS console.
    EXPECT_EQ(dos->console().recorded(), (std::vector<uint8_t>{7, 7}));
}

}  // namespace
}  // namespace zun::test
