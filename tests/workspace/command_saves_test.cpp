// The saves of the page-0 commands: a complete file under the work-space name at every
// moment, the backup made from the old file without moving it, and names in memory that
// would lead to other files refused.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "workspace/command_saves.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"
#include "workspace/workspace_names.h"

namespace zun {
namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

class CommandSaves : public ::testing::Test {
protected:
    CommandSaves() {
        set_workspace_name(p, "SONG.ZPF");
        EXPECT_TRUE(save_workspace(p, "SONG.ZPF"));
        old_file = w.dos.file("SONG.ZPF");
        w.dos.file("PREVIOUS.ZPF") = {1, 2, 3};
        w.dos.file("_LAST_.ZPF") = {4, 5, 6};
        test::build_small_workspace(p);
        new_file = build_workspace_image(p).file;
    }
    ConfigBlock cfg() { return ConfigBlock(p.ds); }

    test::WorkspaceProgram w;
    Program& p = w.program;
    std::vector<uint8_t> old_file, new_file;
};

// After every DOS call of the save the name holds the old file or the new one, whole, and
// the backup the old backup or the old file.
TEST_F(CommandSaves, NoMomentLeavesNoCompleteFileUnderTheName) {
    int calls = 0;
    w.dos.after_call = [&] {
        ++calls;
        const std::vector<uint8_t>* now = w.dos.has("SONG.ZPF") ? &w.dos.file("SONG.ZPF") : nullptr;
        ASSERT_TRUE(now && (*now == old_file || *now == new_file)) << "after call " << calls;
        const std::vector<uint8_t>& backup = w.dos.file("PREVIOUS.ZPF");
        const std::vector<uint8_t> old_backup = {1, 2, 3};
        ASSERT_TRUE(backup == old_file || backup == old_backup) << "after call " << calls;
    };
    ASSERT_TRUE(save_under_workspace_name(p));
    w.dos.after_call = nullptr;
    EXPECT_EQ(w.dos.file("SONG.ZPF"), new_file);
    EXPECT_EQ(w.dos.file("PREVIOUS.ZPF"), old_file);
    EXPECT_EQ(w.dos.committed, std::vector<std::string>{"SONG.ZPF"}) << "on the disk before it took the name";
    EXPECT_EQ(w.dos.files.size(), 3u) << "no temporary file left";

    w.dos.after_call = [&] { ASSERT_TRUE(w.dos.has("_LAST_.ZPF")); };
    ASSERT_TRUE(save_safety_copy(p));
    EXPECT_EQ(w.dos.file("_LAST_.ZPF"), new_file);
}

// Where the disk has no links the old file becomes the backup by a rename, just before the
// new one takes its place.
TEST_F(CommandSaves, WithoutLinksTheOldFileIsRenamedToTheBackup) {
    w.dos.no_links = true;
    ASSERT_TRUE(save_under_workspace_name(p));
    EXPECT_EQ(w.dos.file("SONG.ZPF"), new_file);
    EXPECT_EQ(w.dos.file("PREVIOUS.ZPF"), old_file);
    EXPECT_EQ(w.dos.files.size(), 3u);
}

TEST_F(CommandSaves, AFailedWriteLeavesTheFileAndTheBackupAsTheyWere) {
    const Files before = w.dos.files;
    for (const size_t room : {size_t(0), new_file.size() / 2}) {
        w.dos.free_bytes = room;
        EXPECT_FALSE(save_under_workspace_name(p));
        EXPECT_TRUE(w.dos.files == before) << room;
        EXPECT_FALSE(save_safety_copy(p));
        EXPECT_TRUE(w.dos.files == before) << room;
    }
}

TEST_F(CommandSaves, NoBackupForAWorkSpaceSavedUnderTheBackupsNameOrWithTheBackupOff) {
    set_workspace_name(p, "previous.zpf");
    ASSERT_TRUE(save_under_workspace_name(p));
    EXPECT_EQ(w.dos.file("PREVIOUS.ZPF"), build_workspace_image(p).file);
    EXPECT_EQ(w.dos.file("SONG.ZPF"), old_file);
    EXPECT_EQ(w.dos.files.size(), 3u);

    cfg().set_name(kBackupName, "");
    set_workspace_name(p, "SONG.ZPF");
    ASSERT_TRUE(save_under_workspace_name(p));
    EXPECT_EQ(w.dos.file("SONG.ZPF"), build_workspace_image(p).file);
    EXPECT_NE(w.dos.file("PREVIOUS.ZPF"), old_file) << "left alone";
}

// A work space can rewrite these names in memory; the commands then fail and touch nothing.
TEST_F(CommandSaves, NamesThatAreNoWorkSpaceFilesFailAndChangeNothing) {
    w.dos.file("ZUN.EXE") = {7};
    w.dos.file("V2.TXT") = {8};
    struct Case {
        const char *name, *backup, *safety;
    };
    // clang-format off
    const Case cases[] = {
        {"ZUN.EXE", "previous.zpf", "V3.TXT"}, {"SONG.ZPF", "V2.TXT", "V2.TXT"},
        {"D:SONG.ZPF", "previous.zpf", "D:X.ZPF"}, {"\\SONG.ZPF", "previous.zpf", "..\\X.ZPF"},
        {"SONG", "C:\\X.ZPF", "X.ZP"},             {"C:X\\S.ZPF", "previous.zpf", "*.ZPF"},
    };
    // clang-format on
    const Files before = w.dos.files;
    for (const Case& c : cases) {
        set_workspace_name(p, c.name);
        cfg().set_name(kBackupName, c.backup);
        cfg().set_name(kSafetyName, c.safety);
        EXPECT_FALSE(save_under_workspace_name(p)) << c.name << " " << c.backup;
        EXPECT_FALSE(save_safety_copy(p)) << c.safety;
        EXPECT_TRUE(w.dos.files == before) << c.name;
    }
    set_workspace_name(p, "c:SONG.ZPF");
    cfg().set_name(kBackupName, "C:previous.zpf");
    ASSERT_TRUE(save_under_workspace_name(p)) << "C: is the one drive";
    EXPECT_EQ(w.dos.file("SONG.ZPF"), build_workspace_image(p).file);
    EXPECT_EQ(w.dos.file("PREVIOUS.ZPF"), old_file);
}

// However a name arrives (typed, from the command line or a loaded file, poked into the
// work-space name or the ConfigBlock), a temporary name is no target of a save: its file
// would be truncated in place, or the backup lost.
TEST_F(CommandSaves, TheTemporaryNamesAreNoTarget) {
    w.dos.file("ZUNSAVE$.ZPF") = {9};
    w.dos.file("ZUNBACK$.ZPF") = {10};
    struct Case {
        const char *name, *backup, *safety;
    };
    // clang-format off
    const Case cases[] = {
        {"zunsave$.zpf", "previous.zpf", "ZUNSAVE$.ZPF"}, {"C:ZUNBACK$.ZPF", "previous.zpf", "c:zunback$.zpf"},
        {"SONG.ZPF", "zunback$.zpf", "Zunsave$.Zpf"},     {"SONG.ZPF", "C:ZUNSAVE$.ZPF", "ZUNBACK$.ZPF"},
    };
    // clang-format on
    const Files before = w.dos.files;
    for (const Case& c : cases) {
        set_workspace_name(p, c.name);
        cfg().set_name(kBackupName, c.backup);
        cfg().set_name(kSafetyName, c.safety);
        EXPECT_FALSE(save_under_workspace_name(p)) << c.name << " " << c.backup;
        EXPECT_FALSE(save_safety_copy(p)) << c.safety;
        EXPECT_TRUE(w.dos.files == before) << c.name;
    }
    for (const char* target : {"ZUNSAVE$.ZPF", "SUB\\zunback$.zpf", "C:\\ZUNSAVE$.ZPF"})
        EXPECT_FALSE(save_workspace(p, target)) << target;
    EXPECT_FALSE(save_workspace(p, "SONG.ZPF", "ZUNSAVE$.ZPF"));
    EXPECT_TRUE(w.dos.files == before);
}

}  // namespace
}  // namespace zun
