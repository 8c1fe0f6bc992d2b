// The file list: selecting, loading and deleting a listed work space, the safety copy
// before a load, and a damaged file.

#include <string>
#include <vector>

#include "editor/left_column.h"
#include "page0_fixture.h"
#include "pc/dos_names.h"
#include "screen/pending_command.h"
#include "shared/workspace_globals.h"
#include "workspace/directory_list.h"
#include "workspace/page0_variables.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"

namespace zun::test {
namespace {

const std::string kReadError = "File Read Error - Work space cleared.  Press any key....";

// The list holds OTHER (row 18) and SAVED (row 19), SAVED a work space with MemoryA 1234h = 56h.
class FileList : public Page0Test {
protected:
    FileList() {
        set_workspace_name(program, "saved.ZPF");
        build_small_workspace(program);
        EXPECT_TRUE(save_workspace(program, "saved.zpf"));
        clear_workspace(program);
        write_file(work() / "other.zpf", std::vector<uint8_t>(300, 7));
        list_directory(program);
    }
    // A message awaited its key and the banner took the status line back.
    bool message_answered() {
        return pending_keys.empty() && keyboard.pending() == 0 &&
               status_line().starts_with(help_text(HelpText::banner));
    }
    bool name_lit(int row) {
        for (int c = 6; c < 14; ++c)
            if (!lit(row, c)) return false;
        return true;
    }
    bool has_file(const std::string& dos_name) {
        for (const auto& e : std::filesystem::directory_iterator(work()))
            if (pc::dos_upper(e.path().filename().string()) == pc::dos_upper(dos_name)) return true;
        return false;
    }
    bool loaded() { return program.memory_a.u8(0x1234) == 0x56; }
};

TEST_F(FileList, FirstClickSelectsAnotherNameCancelsASecondClickLoads) {
    ASSERT_EQ(text_at(19, 6, 5), "SAVED");
    click(19, 9);
    EXPECT_TRUE(name_lit(19));
    EXPECT_TRUE(held());
    EXPECT_EQ(s.ui_state, kUiFileSelected);
    EXPECT_EQ(selected_name_cell(program), cell_offset(19, 6));

    click(18, 7);  // another name
    EXPECT_FALSE(lit(19, 6));
    EXPECT_FALSE(lit(18, 6));
    EXPECT_FALSE(held());
    EXPECT_EQ(s.ui_state, kUiIdle);

    click(19, 10);
    click(19, 6);
    EXPECT_TRUE(loaded());
    EXPECT_EQ(name(), "saved.ZPF");
    EXPECT_EQ(text_at(16, 35, 8), "SAVED   ");
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(held());
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.reset_countdown, 2);
    EXPECT_EQ(text_at(19, 6, 5), "SAVED");  // the list of this directory, not the saved page
    EXPECT_FALSE(has_file("_last_.zpf"));   // nothing was changed
}

TEST_F(FileList, ClickBesideTheNamesCancelsWhateverIsArmed) {
    click(16, 5);  // QUIT armed
    click(18, 60);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(16, 4));
    click(19, 8);
    click(20, 7);  // the free-space readout is no name
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(19, 6));
}

TEST_F(FileList, WithDelArmedAClickDeletesTheFile) {
    arm_delete(program);
    click(18, 8);
    EXPECT_FALSE(has_file("other.zpf"));
    EXPECT_EQ(text_at(18, 6, 5), "SAVED");
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(12, 0));
    EXPECT_FALSE(page_view(program, 3).attr(cell_offset(12, 1)) & 0x08);
}

TEST_F(FileList, ChangedWorkGoesToTheSafetyCopyBeforeALoadOnDriveC) {
    s.changed = 1;
    click(19, 6);
    click(19, 6);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(has_file("_last_.zpf"));
}

TEST_F(FileList, NoSafetyCopyOnDriveA) {
    program.machine.dos().set_function(0x19, [](pc::Regs& r) { r.set_al(0); });
    s.changed = 1;
    click(19, 6);
    click(19, 6);
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(has_file("_last_.zpf"));
}

TEST_F(FileList, FailedSafetyCopyLoadsNothing) {
    std::filesystem::create_directory(work() / "_last_.zpf");
    set_workspace_name(program, "mine.ZPF");
    program.memory_a.set_u8(0x1234, 0x11);
    s.changed = 1;
    type("k");
    click(19, 6);
    click(19, 6);
    EXPECT_EQ(program.memory_a.u8(0x1234), 0x11);
    EXPECT_EQ(name(), "mine.ZPF");
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(held());
    EXPECT_TRUE(message_answered());
}

TEST_F(FileList, DamagedFileIsAReadErrorAndClears) {
    program.memory_a.set_u8(0x1234, 0x11);
    type("k");
    click(18, 6);
    click(18, 6);
    EXPECT_TRUE(message_answered());
    EXPECT_EQ(program.memory_a.u8(0x1234), 0);
    EXPECT_EQ(name(), "temp.zpf");
    EXPECT_EQ(s.ui_state, kUiIdle);
}

// A work space can write into its own page 0; what stands in the list is used only when it
// is a plain name.
TEST_F(FileList, TextInTheListThatIsNoPlainNameIsNeitherDeletedNorLoaded) {
    write_file(dir / "X.ZPF", {1});
    const std::string crafted = "..\\X";
    for (size_t i = 0; i < crafted.size(); ++i)
        page0().set_cell(cell_offset(21, int(6 + i)), uint8_t(crafted[i]), 0x06);
    arm_delete(program);
    click(21, 8);
    EXPECT_TRUE(std::filesystem::exists(dir / "X.ZPF"));
    EXPECT_EQ(s.ui_state, kUiIdle);

    for (size_t i = 0; i < crafted.size(); ++i)
        page0().set_cell(cell_offset(21, int(6 + i)), uint8_t(crafted[i]), 0x06);
    program.memory_a.set_u8(0x1234, 0x11);
    click(21, 6);
    click(21, 6);
    EXPECT_EQ(program.memory_a.u8(0x1234), 0x11);
    EXPECT_EQ(s.ui_state, kUiIdle);
}

}  // namespace
}  // namespace zun::test
