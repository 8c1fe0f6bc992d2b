// The order in which a program is looked for, over a scripted load-and-execute.
#include "install/program_start.h"

#include "install_fixture.h"

namespace {

using install_test::InstallFixture;
using Names = std::vector<std::string>;

// One search: the variables set, the name asked for, the names that would start, and the names
// expected to be tried in order. The last one tried is either the program that started or the
// interpreter.
struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::string name;
    std::set<std::string> startable;
    Names tried;
};

// 53 characters. With a backslash, "setzun" and ".com" a candidate comes to 64, one more than the
// 63 allowed.
const std::string kLongDir = "C:\\" + std::string(8, 'D') + "\\" + std::string(8, 'E') + "\\" +
                             std::string(8, 'F') + "\\" + std::string(8, 'G') + "\\" + std::string(8, 'H') +
                             "\\" + std::string(5, 'I');
// One character shorter, so the same candidate has 63 characters and is just accepted.
const std::string kFitDir = kLongDir.substr(0, kLongDir.size() - 1);

// clang-format off
const std::vector<Case> kCases = {
    {"no PATH: the current directory, then the interpreter", {}, "setzun", {},
     {"setzun.com", "setzun.exe", ""}},
    {"each PATH entry, .COM before .EXE, one backslash between",
     {"PATH=C:\\BIN;C:\\TOOLS\\"}, "setzun", {},
     {"setzun.com", "setzun.exe", "C:\\BIN\\setzun.com", "C:\\BIN\\setzun.exe", "C:\\TOOLS\\setzun.com",
      "C:\\TOOLS\\setzun.exe", ""}},
    {"the first start ends the search", {"PATH=C:\\BIN;C:\\TOOLS"}, "setzun", {"C:\\BIN\\setzun.exe"},
     {"setzun.com", "setzun.exe", "C:\\BIN\\setzun.com", "C:\\BIN\\setzun.exe"}},
    {"a dot in a directory name: tried once as it stands", {"PATH=C:\\MY.DIR;C:\\BIN"}, "setzun", {},
     {"setzun.com", "setzun.exe", "C:\\MY.DIR\\setzun", "C:\\BIN\\setzun.com", "C:\\BIN\\setzun.exe", ""}},
    {"a BAT file is never started", {"PATH=C:\\BIN"}, "go.Bat", {"go.Bat", "C:\\BIN\\go.Bat"}, {""}},
    {"an empty PATH and empty entries name no directory", {"PATH=;C:\\BIN;;"}, "setzun", {},
     {"setzun.com", "setzun.exe", "C:\\BIN\\setzun.com", "C:\\BIN\\setzun.exe", ""}},
    {"a lower-case variable name is found", {"path=C:\\BIN"}, "setzun", {"C:\\BIN\\setzun.com"},
     {"setzun.com", "setzun.exe", "C:\\BIN\\setzun.com"}},
    {"PATHX is not PATH", {"PATHX=C:\\BIN"}, "setzun", {}, {"setzun.com", "setzun.exe", ""}},
    {"a candidate longer than 63 characters with its extension is passed over",
     {"PATH=" + kLongDir + ";C:\\BIN"}, "setzun", {},
     {"setzun.com", "setzun.exe", "C:\\BIN\\setzun.com", "C:\\BIN\\setzun.exe", ""}},
    {"63 characters with the extension fit", {"PATH=" + kFitDir}, "setzun", {kFitDir + "\\setzun.com"},
     {"setzun.com", "setzun.exe", kFitDir + "\\setzun.com"}},
    {"COMSPEC up to its first blank or slash is the interpreter", {"COMSPEC=C:\\COMMAND.COM /E:512"},
     "setzun", {}, {"setzun.com", "setzun.exe", "C:\\COMMAND.COM"}},
};
// clang-format on

TEST_F(InstallFixture, ProgramsAreLookedForInTheOrderOfADosCommandLine) {
    // Guards the two directory names above: if their length changed, the cases at the limit would
    // no longer test the limit.
    ASSERT_EQ(kLongDir.size() + 1 + 6 + 4, 64u);  // one character too many for the buffer
    for (const Case& c : kCases) {
        tries.clear();
        set_environment(c.environment);
        startable = c.startable;
        const std::optional<uint16_t> ran = zun::run_program(calls, c.name, " \r");
        EXPECT_EQ(tried(), c.tried) << c.what;
        // A search ends at its first success, so the last name tried decides whether a result is
        // due. This also covers the interpreter when it does not start.
        EXPECT_EQ(ran.has_value(), startable.count(tried().back()) > 0) << c.what;
    }
}

TEST_F(InstallFixture, TheInterpreterIsAskedToRunTheNameWithTheTail) {
    // With no PATH there are three tries: .com, .exe and the interpreter, which are the indexes 0,
    // 1 and 2 below.
    set_environment({"COMSPEC=C:\\COMMAND.COM"});
    zun::run_program(calls, "setzun", " \r");
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_EQ(tries[0].tail, "");  // " " and CR became the empty tail
    // The interpreter gets the name and a blank even when the tail after them is empty.
    EXPECT_EQ(tries[2].tail, "/C setzun ");
    tries.clear();
    // The blanks before the carriage return are dropped along with it, while the one between a and
    // b stays.
    zun::run_program(calls, "prog", "a b  \r");
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_EQ(tries[0].tail, "a b");
    EXPECT_EQ(tries[2].tail, "/C prog a b");
}

// DOS counts drives from A as 0, so d: selects 3, in lower case too. No result comes back, since
// no program ran.
TEST_F(InstallFixture, ADriveNameSelectsTheDriveAndStartsNothing) {
    EXPECT_FALSE(zun::run_program(calls, "d:", " \r"));
    EXPECT_TRUE(tries.empty());
    EXPECT_EQ(drives, std::vector<uint8_t>{3});
}

}  // namespace
