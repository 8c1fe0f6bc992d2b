// QUIT, EXIT, SAVE and ZAP!: the two clicks, the command hold, the backup and the safety
// copy with their switches, and what a failed save leaves.

#include <string>
#include <vector>

#include "page0_fixture.h"
#include "pc/dos_names.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "shared/workspace_globals.h"
#include "workspace/directory_list.h"
#include "workspace/page0_variables.h"
#include "workspace/workspace_builders.h"

namespace zun::test {
namespace {

// Runs the command words of screen row 16 against a small named work space that starts out marked
// as changed. A first click arms a command, which holds the calculation and lights its word; a
// second click runs it, and a command that leaves the program shows up as an ExitRequest
// exception. The tests then compare the runtime state, the lit cells, the status line and the
// files in the temporary work directory. Failures are provoked by directories standing at file
// names and by a replaced DOS free-space call.
constexpr int kQuit = 5, kExit = 10, kHelp = 20, kZap = 25, kSave = 30;
// 63 characters, so the whole text fits in the 64 that status_line() reads and can be compared in
// full.
const std::string kWriteError = "File Write Error - Work space was not saved.  Press any key....";

class Page0Commands : public Page0Test {
protected:
    Page0Commands() {
        set_workspace_name(program, "song.ZPF");
        build_small_workspace(program);
        // QUIT and ZAP! write the safety copy only for changed work, so tests of unchanged work
        // must reset this themselves.
        s.changed = 1;
    }
    // Host files of the work directory by DOS name, whatever their case.
    bool has_file(const std::string& dos_name) {
        // The regular-file check keeps a directory made by block() from counting as a saved file.
        for (const auto& e : std::filesystem::directory_iterator(work()))
            if (e.is_regular_file() && pc::dos_upper(e.path().filename().string()) == pc::dos_upper(dos_name))
                return true;
        return false;
    }
    std::vector<uint8_t> bytes_of(const std::string& dos_name) {
        for (const auto& e : std::filesystem::directory_iterator(work()))
            if (pc::dos_upper(e.path().filename().string()) == pc::dos_upper(dos_name))
                return read_file(e.path());
        // A missing file reads as empty, which is_work_space_file() rejects by its size.
        return {};
    }
    static bool is_work_space_file(const std::vector<uint8_t>& b) {
        // The file begins with the word 0xABCD, low byte first. The size test comes first so that
        // a short or empty vector is never indexed.
        return b.size() > 256 && b[0] == 0xCD && b[1] == 0xAB;
    }
    bool word_lit(int word) {
        // Takes the word's first column, not the clicked one: QUIT is clicked at 5, but its cells
        // are 4 to 7.
        for (int c = word; c < word + 4; ++c)
            if (!lit(16, c)) return false;
        return true;
    }
    // One click on the command row; true when it left the program.
    bool leaves(int column) {
        // Unlike click_twice(), this makes a single click, so a test can look at the armed state
        // before running the command. Only ExitRequest is caught; the fixture's error for a key
        // never typed still fails the test.
        try {
            click(16, column);
        } catch (const ExitRequest&) {
            return true;
        }
        return false;
    }
    // One byte stands for the whole memory; this works because the small work space leaves it
    // nonzero, as the failed ZAP! test confirms.
    bool cleared() { return program.memory_a.u8(0x1234) == 0; }
    void switch_off(NameField f) { ConfigBlock(program.ds).set_name(f, ""); }
    // A directory where a file should go makes every write of that name fail.
    void block(const std::string& name) { std::filesystem::create_directory(work() / name); }
    bool failed_with_message() { return status_line().substr(0, kWriteError.size()) == kWriteError; }
};

TEST_F(Page0Commands, FirstClickArmsAndHoldsOtherCommandsWaitAndEscapeUndoesIt) {
    write_file(work() / "zun.inf", std::vector<uint8_t>(4000, 0x20));
    click(16, kQuit);
    EXPECT_TRUE(word_lit(4));
    EXPECT_TRUE(held());
    EXPECT_EQ(s.ui_state, kUiQuitArmed);
    // With QUIT armed, clicks on the other words, including the copy command at column 15, must
    // neither arm nor light anything.
    for (int other : {kExit, kHelp, kZap, kSave, 15}) click(16, other);
    EXPECT_EQ(s.ui_state, kUiQuitArmed);
    EXPECT_FALSE(lit(16, 19));
    // A countdown well above 1 makes it visible that Escape cuts it to 1.
    s.measure_countdown = 40;
    escape_command(program);
    EXPECT_FALSE(lit(16, 4));
    EXPECT_FALSE(held());
    EXPECT_EQ(s.measure_countdown, 1);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
}

TEST_F(Page0Commands, QuitKeepsChangedWorkInTheSafetyCopyWhenItIsOn) {
    EXPECT_TRUE(click_twice(16, kQuit));
    EXPECT_TRUE(has_file("_last_.zpf"));
    EXPECT_FALSE(has_file("song.zpf"));
}

TEST_F(Page0Commands, NothingIsWrittenWithTheSwitchOffNoChangesOrScratchWork) {
    switch_off(kSafetyName);
    EXPECT_TRUE(click_twice(16, kQuit));
    // Loading the shipped block again turns the safety copy back on, so the next checks depend on
    // the changed flag and then on the name alone.
    ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
    s.changed = 0;
    EXPECT_TRUE(click_twice(16, kQuit));
    EXPECT_TRUE(click_twice(16, kExit));
    s.changed = 1;
    set_workspace_name(program, "_x.ZPF");
    EXPECT_TRUE(click_twice(16, kQuit));
    EXPECT_TRUE(click_twice(16, kExit));
    EXPECT_TRUE(std::filesystem::is_empty(work()));

    EXPECT_FALSE(click_twice(16, kSave));  // SAVE saves scratch work like any other
    EXPECT_TRUE(has_file("_x.zpf"));
}

TEST_F(Page0Commands, QuitWhoseSafetyCopyFailsStaysAndTheNextQuitLeaves) {
    block("_last_.zpf");
    // Answers the message's wait for a key; without it the fixture throws after a million idle
    // polls.
    type("k");
    EXPECT_FALSE(click_twice(16, kQuit));
    EXPECT_TRUE(failed_with_message());
    // The failed copy clears the flag, so the second QUIT skips the copy and can leave although
    // the name is still blocked.
    EXPECT_EQ(s.changed, 0);
    EXPECT_FALSE(held());
    EXPECT_FALSE(word_lit(4));
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_TRUE(click_twice(16, kQuit));
}

TEST_F(Page0Commands, ExitMovesTheFormerFileToTheBackupAndSaves) {
    // The upper-case host name checks that the former file is found whatever its case.
    write_file(work() / "SONG.ZPF", {1, 2, 3});
    click(16, kExit);
    EXPECT_TRUE(word_lit(9));
    EXPECT_TRUE(word_lit(29));  // a save will follow
    EXPECT_TRUE(leaves(kExit));
    EXPECT_EQ(bytes_of("previous.zpf"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(is_work_space_file(bytes_of("song.zpf")));
}

TEST_F(Page0Commands, ExitWithoutChangesLightsOnlyExitAndWritesNothing) {
    s.changed = 0;
    click(16, kExit);
    EXPECT_TRUE(word_lit(9));
    EXPECT_FALSE(lit(16, 29));
    EXPECT_TRUE(leaves(kExit));
    EXPECT_TRUE(std::filesystem::is_empty(work()));
}

TEST_F(Page0Commands, ExitWhoseSaveFailsStaysWithTheChangesKept) {
    block("song.zpf");
    type("k");
    EXPECT_FALSE(click_twice(16, kExit));
    EXPECT_TRUE(failed_with_message());
    // EXIT keeps the flag after a failed save, unlike QUIT after a failed safety copy.
    EXPECT_EQ(s.changed, 1);
    EXPECT_FALSE(word_lit(9));
    EXPECT_FALSE(lit(16, 29));
    EXPECT_FALSE(held());
    EXPECT_EQ(s.ui_state, kUiIdle);
}

TEST_F(Page0Commands, SaveKeepsTheFormerFileAsBackupUnlessTheBackupIsOff) {
    write_file(work() / "song.zpf", {9});
    EXPECT_FALSE(click_twice(16, kSave));
    EXPECT_EQ(bytes_of("previous.zpf"), (std::vector<uint8_t>{9}));
    EXPECT_TRUE(is_work_space_file(bytes_of("song.zpf")));
    EXPECT_EQ(s.changed, 0);
    EXPECT_FALSE(held());

    switch_off(kBackupName);
    std::filesystem::remove(work() / "previous.zpf");
    EXPECT_FALSE(click_twice(16, kSave));  // saved whether changed or not
    EXPECT_FALSE(has_file("previous.zpf"));
    EXPECT_TRUE(is_work_space_file(bytes_of("song.zpf")));
}

TEST_F(Page0Commands, CancelledSaveCountsAsUnchangedAndEscapeAfterASaveLeavesTheFlag) {
    click(16, kSave);
    escape_command(program);
    // Escape on an armed SAVE clears the flag without writing a file.
    EXPECT_EQ(s.changed, 0);
    EXPECT_FALSE(word_lit(29));
    EXPECT_TRUE(std::filesystem::is_empty(work()));

    // No command is armed now, so a further Escape must leave the flag alone.
    s.changed = 1;
    escape_command(program);
    EXPECT_EQ(s.changed, 1);
}

TEST_F(Page0Commands, SaveThatFailsKeepsTheChangesForTheSafetyCopy) {
    block("song.zpf");
    type("k");
    EXPECT_FALSE(click_twice(16, kSave));
    EXPECT_TRUE(failed_with_message());
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.ui_state, kUiIdle);
    // Only the work space's own name is blocked, so the flag kept by the failed SAVE lets QUIT
    // write the safety copy.
    EXPECT_TRUE(click_twice(16, kQuit));
    EXPECT_TRUE(has_file("_last_.zpf"));
}

TEST_F(Page0Commands, WithoutA64KUnitFreeExitAndSaveIgnoreClicksWhileQuitWorks) {
    program.machine.dos().set_function(0x36, [](pc::Regs& r) {
        // Sectors per cluster, free clusters, bytes per sector and total clusters: 8 * 10 * 512 =
        // 40960 bytes, less than one unit of 65536.
        r.ax = 8, r.bx = 10, r.cx = 512, r.dx = 100;  // 40 KB
    });
    list_directory(program);
    ASSERT_EQ(free_units(program), 0);
    click(16, kExit);
    click(16, kSave);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(16, 9));
    EXPECT_FALSE(lit(16, 29));
    EXPECT_TRUE(click_twice(16, kQuit));
}

TEST_F(Page0Commands, ZapKeepsChangedWorkThenClears) {
    click(16, kZap);
    EXPECT_TRUE(word_lit(24));
    // ZAP! runs on this second click but stays in the program.
    EXPECT_FALSE(leaves(kZap));
    EXPECT_TRUE(has_file("_last_.zpf"));
    EXPECT_TRUE(cleared());
    EXPECT_EQ(name(), "temp.zpf");
    EXPECT_EQ(s.reset_countdown, 2);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(held());
    EXPECT_FALSE(word_lit(24));
}

TEST_F(Page0Commands, ZapWhoseSafetyCopyFailsDoesNotClear) {
    block("_last_.zpf");
    type("k");
    click_twice(16, kZap);
    EXPECT_TRUE(failed_with_message());
    EXPECT_FALSE(cleared());
    // The flag stays set, so another ZAP! would try the safety copy again; turning the copy off is
    // what lets the next one clear.
    EXPECT_EQ(s.changed, 1);
    EXPECT_FALSE(held());

    switch_off(kSafetyName);  // without the safety copy ZAP! clears at once
    click_twice(16, kZap);
    EXPECT_TRUE(cleared());
}

// SAVE and EXIT read the free space again when clicked: room freed after a failed save
// lets them work, and room gone since the last listing stops them, without a message.
TEST_F(Page0Commands, SaveAndExitReadTheFreeSpaceWhenClicked) {
    // Captured by reference below, so each later assignment changes what DOS reports at the next
    // call.
    uint16_t free_clusters = 10;  // 40 KB
    program.machine.dos().set_function(
        0x36, [&free_clusters](pc::Regs& r) { r.ax = 8, r.bx = free_clusters, r.cx = 512, r.dx = 0xFFFF; });
    list_directory(program);
    ASSERT_EQ(free_units(program), 0);
    // 8 * 1000 * 512 = 4096000 bytes, room for 62 whole units. The directory is not listed again,
    // so SAVE works only if the click itself asks DOS.
    free_clusters = 1000;
    EXPECT_FALSE(click_twice(16, kSave));
    EXPECT_TRUE(has_file("song.zpf"));
    click(16, kExit);
    EXPECT_EQ(s.ui_state, kUiExitArmed);
    escape_command(program);

    free_clusters = 10;
    // The stored count still holds the earlier, larger value, which proves that the refusals below
    // come from a new reading.
    ASSERT_NE(free_units(program), 0);
    click(16, kSave);
    click(16, kExit);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(16, 9));
    EXPECT_FALSE(lit(16, 29));
    EXPECT_NE(status_line().substr(0, kWriteError.size()), kWriteError);
}

}  // namespace
}  // namespace zun::test
