// The start-up load of the work space named on the command line.

#include <vector>

#include "page0_fixture.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"

namespace zun::test {
namespace {

// Saves a small work space as song.zpf and clears the program, then checks how
// load_named_workspace turns command-line text into a file name and what each outcome leaves
// behind. The byte 56h at 1234h of memory A is the sign that the saved contents came back.
class StartUpLoad : public Page0Test {
protected:
    StartUpLoad() {
        set_workspace_name(program, "song.ZPF");
        build_small_workspace(program);
        EXPECT_TRUE(save_workspace(program, "song.zpf"));
        clear_workspace(program);
    }
    bool loaded() { return program.memory_a.u8(0x1234) == 0x56; }
};

TEST_F(StartUpLoad, NamedWorkSpaceIsLoadedWithTheNameStoredInIt) {
    // The typed text alone would give SONG.ZPF, so the lower-case letters show that the name came
    // from inside the file.
    EXPECT_TRUE(load_named_workspace(program, " SONG"));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(name(), "song.ZPF");
}

TEST_F(StartUpLoad, MissingFileKeepsTheTypedNameAndAnUnreadableOneClears) {
    EXPECT_FALSE(load_named_workspace(program, " tune"));
    EXPECT_EQ(name(), "tune.ZPF");

    // This file opens but holds no work space, so the load gets far enough to clear: the 11h
    // becomes 0 and the name temp.zpf.
    write_file(work() / "bad.zpf", std::vector<uint8_t>(100, 1));
    program.memory_a.set_u8(0x1234, 0x11);
    EXPECT_FALSE(load_named_workspace(program, " bad"));
    EXPECT_EQ(program.memory_a.u8(0x1234), 0);
    EXPECT_EQ(name(), "temp.zpf");
}

// C: is the one drive, so a name given with it is the same file; a save goes there too.
TEST_F(StartUpLoad, NameWithTheDriveLetterIsLoadedAndSavedOnIt) {
    EXPECT_TRUE(load_named_workspace(program, " c:song"));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(name(), "song.ZPF");
    EXPECT_FALSE(load_named_workspace(program, " C:tune"));
    EXPECT_EQ(name(), "C:tune.ZPF");
    program.state.changed = 1;
    EXPECT_FALSE(click_twice(16, 29));
    EXPECT_TRUE(std::filesystem::exists(work() / "tune.ZPF"));
    // Removes the 56h of the first load, which would make loaded() true whatever d:song did.
    clear_workspace(program);
    EXPECT_FALSE(load_named_workspace(program, " d:song"));
    EXPECT_FALSE(loaded()) << "no drive but C:";
}

TEST_F(StartUpLoad, NameWithAPathIsNotOpened) {
    // With a real copy in sub, the refusal cannot come from a missing file.
    std::filesystem::create_directory(work() / "sub");
    std::filesystem::copy_file(work() / "song.zpf", work() / "sub" / "song.zpf");
    EXPECT_FALSE(load_named_workspace(program, " sub\\song"));
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(load_named_workspace(program, ""));
}

}  // namespace
}  // namespace zun::test
