/*
 * Checks where ErrorLog keeps what is written to standard error while it is open, and that the
 * terminal gets those lines once afterwards. The environment chooses the directory, and the
 * fixture's terminal file and the log file are then compared. The messages are shown by finish, by
 * finish_in_signal or at the end of the log's scope, and later writes go straight to the terminal.
 */
#include "host/error_log.h"

#include <cstdio>

#include "error_log_fixture.h"

namespace host::test {
namespace {

using ErrorLogTest = StandardErrorTest;

TEST_F(ErrorLogTest, StandardErrorGoesToTheStateDirectoryAndIsShownAfterwards) {
    const std::filesystem::path state = dir / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    {
        ErrorLog log("zun");
        EXPECT_EQ(log.path(), (state / "zunthesis" / "zun.log").string());
        write_stderr("Cannot read socket fd = 7 err = Success\n");
        std::fprintf(stderr, "a library's warning\n");
        EXPECT_EQ(terminal(), "") << "nothing reaches the terminal meanwhile";
        log.finish();
        EXPECT_EQ(terminal(), "Cannot read socket fd = 7 err = Success\na library's warning\n");
        // The log object still exists here, but finish has already given standard error back, so
        // this line reaches the terminal and not the file.
        write_stderr("after\n");
        EXPECT_EQ(slurp(log.path()), "Cannot read socket fd = 7 err = Success\na library's warning\n");
    }
    // The next run adds to the file and shows only its own lines, once.
    {
        ErrorLog log("zun");
        write_stderr("second run\n");
    }
    EXPECT_EQ(terminal(),
              "Cannot read socket fd = 7 err = Success\na library's warning\nafter\nsecond run\n");
    EXPECT_EQ(slurp(state / "zunthesis" / "zun.log"),
              "Cannot read socket fd = 7 err = Success\na library's warning\nsecond run\n");
}

TEST_F(ErrorLogTest, WithoutTheXdgVariableTheLogIsUnderHome) {
    ::unsetenv("XDG_STATE_HOME");
    ErrorLog log("setzun");
    EXPECT_EQ(log.path(), (dir / "home" / ".local" / "state" / "zunthesis" / "setzun.log").string());
    ::setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: not used
    // Opened while the first log is still alive; locals are destroyed in reverse order, so this
    // one ends first.
    ErrorLog again("zun");
    EXPECT_EQ(again.path(), (dir / "home" / ".local" / "state" / "zunthesis" / "zun.log").string());
}

// A state directory that cannot be made: a temporary file takes the messages, and stays.
TEST_F(ErrorLogTest, AStateDirectoryThatCannotBeMadeFallsBackToATemporaryFile) {
    // A regular file in the middle of the path makes the directory impossible to create, whatever
    // rights the test runs with.
    std::ofstream(dir / "file") << "x";
    ::setenv("XDG_STATE_HOME", (dir / "file" / "state").c_str(), 1);
    std::string path;
    {
        ErrorLog log("zun");
        path = log.path();
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir / "tmp");
        write_stderr("kept\n");
    }
    EXPECT_EQ(terminal(), "kept\n");
    EXPECT_EQ(slurp(path), "kept\n");
}

TEST_F(ErrorLogTest, ALogGrownTooLargeStartsAfresh) {
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    std::filesystem::create_directories(dir / "state" / "zunthesis");
    const std::filesystem::path file = dir / "state" / "zunthesis" / "zun.log";
    // One byte over the limit; the old content has to be gone entirely, not merely cut down to
    // size.
    std::ofstream(file) << std::string(size_t(ErrorLog::kMaxBytes) + 1, 'x');
    {
        ErrorLog log("zun");
        write_stderr("new\n");
    }
    EXPECT_EQ(slurp(file), "new\n");
}

// From a signal handler the messages are shown too, and a later finish does not repeat them.
TEST_F(ErrorLogTest, FinishingInASignalShowsTheMessagesOnce) {
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    ErrorLog log("zun");
    write_stderr("dying\n");
    log.finish_in_signal();
    EXPECT_EQ(terminal(), "dying\n");
    // Must add nothing to the terminal, as the signal path has shown the message already; the next
    // write proves that the terminal is connected again.
    log.finish();
    write_stderr("on the terminal\n");
    EXPECT_EQ(terminal(), "dying\non the terminal\n");
}

}  // namespace
}  // namespace host::test
