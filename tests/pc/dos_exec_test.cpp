/*
 * Checks how DOS function 4Bh starts host programs, how 4Dh hands back their exit code, and how
 * the host's PATH becomes a DOS environment. Shell scripts in the fixture's directory serve as the
 * programs, and what they write there shows whether and how they ran. Counters on the terminal
 * callbacks tell whether the terminal was handed over and taken back.
 */
#include <sys/stat.h>

#include "pc/dos_environment.h"
#include "pc/dos_errors.h"
#include "pc/dos_names.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

// Offsets in the kBuf segment. The program name starts at 0, so it must end below 400h, where the
// parameter block begins.
constexpr uint16_t kBlock = 0x0400, kTail = 0x0500;

struct ExecFixture : DosFixture {
    int handed_over = 0, taken_back = 0;

    ExecFixture() {
        // The services already installed know nothing of these counters, so they are removed
        // before the new set goes in.
        dos.reset();
        pc::DosHost host;
        host.start_directory = root;
        host.exec_terminal.hand_over = [this] { ++handed_over; };
        host.exec_terminal.take_back = [this] { ++taken_back; };
        dos = pc::install_dos_services(m, host);
    }
    void make_program(std::string_view name, std::string_view script, mode_t mode = 0755) {
        make_file(name, "#!/bin/sh\n" + std::string(script) + "\n");
        ::chmod(host(name).c_str(), mode);
    }
    // 4Bh with the DOS command tail `tail` (count byte, text, CR).
    pc::Regs exec(std::string_view name, std::string_view tail = "") {
        put(0, name);
        // The count leaves out the closing CR and is a single byte, so a tail must stay below 256
        // characters.
        m.memory().write8(pc::linear(kBuf, kTail), uint8_t(tail.size()));
        put(kTail + 1, std::string(tail) + "\r");
        const pc::Segment block(m.memory(), kBuf);
        // A zero environment segment lets the program inherit its caller's; the tail's far pointer
        // follows at +2, offset first.
        block.fill(kBlock, 14, 0);
        block.set_u16(kBlock + 2, kTail);
        block.set_u16(kBlock + 4, kBuf);
        return call(0x4B00, kBlock, 0, 0);
    }
    uint16_t return_code() { return call(0x4D00).ax; }
};

TEST_F(ExecFixture, StartsTheHostProgramWithTheTailsWordsAndKeepsItsExitCode) {
    make_program("PROG.EXE", "pwd > out.txt; echo \"$#:$1:$2\" >> out.txt; exit 3");
    const pc::Regs r = exec("prog.exe", "  one   two  ");
    ASSERT_FALSE(r.carry()) << r.ax;
    EXPECT_EQ(file_text("out.txt"), root + "\n2:one:two\n");
    // AL holds the exit code, and AH is 0 for a normal end.
    EXPECT_EQ(return_code(), 0x0003);
    EXPECT_EQ(return_code(), 0x0000);  // fetched once
    EXPECT_EQ(handed_over, 1);
    EXPECT_EQ(taken_back, 1);
}

TEST_F(ExecFixture, ProgramsThatCannotStartFailAsDosWould) {
    make_program("PLAIN.EXE", "exit 0", 0644);
    make_dir("DIR.EXE");
    // The host file exists, but nine characters before the dot make no 8.3 name.
    make_program("long-name.exe", "exit 0");
    struct Case {
        const char* name;
        uint16_t error;
    };
    for (const Case& c :
         {Case{"MISSING.EXE", pc::kDosErrorFileNotFound}, Case{"PLAIN.EXE", pc::kDosErrorAccessDenied},
          Case{"DIR.EXE", pc::kDosErrorAccessDenied}, Case{"NOWHERE\\X.EXE", pc::kDosErrorPathNotFound},
          Case{"long-name.exe", pc::kDosErrorPathNotFound}}) {
        const pc::Regs r = exec(c.name);
        EXPECT_TRUE(r.carry()) << c.name;
        EXPECT_EQ(r.ax, c.error) << c.name;
    }
    EXPECT_EQ(handed_over, 0);  // nothing started, the terminal stayed
}

TEST_F(ExecFixture, TheWorkSpaceStartsNothing) {
    make_program("PROG.EXE", "touch ran");
    // Stays in force until the test ends, so it covers the call below.
    pc::Dos::RestrictedScope restricted(m.dos());
    EXPECT_EQ(exec("PROG.EXE").ax, pc::kDosErrorAccessDenied);
    EXPECT_FALSE(std::filesystem::exists(host("ran")));
}

TEST(DosPathList, HoldsTheHostDirectoriesThatHaveADosPath) {
    char tmpl[] = "/tmp/ZDXXXXXX";  // a temporary directory with an 8.3 name
    const std::string top = ::mkdtemp(tmpl);
    for (const char* sub : {"/BIN", "/with space", "/toolong-name"})
        std::filesystem::create_directory(top + sub);
    const pc::DosDisk disk("/");
    const std::string dos_top = "C:\\TMP\\" + pc::dos_upper(top.substr(5));
    // Order is kept and a trailing slash dropped. Relative, empty and missing entries fall out, as
    // do names with a space or more than eight characters; the root becomes C:\.
    EXPECT_EQ(pc::dos_path_list(top + "/BIN:relative:" + top + "/with space::" + top +
                                    "/toolong-name:/:" + top + "/missing:" + top + "/",
                                disk),
              dos_top + "\\BIN;C:\\;" + dos_top);
    std::filesystem::remove_all(top);
}

TEST_F(DosFixture, EnvironmentBlockIsReachedFromThePrefixAndHasNoComspec) {
    const uint16_t env = uint16_t(byte(0x2C, 0x0FF0) | byte(0x2D, 0x0FF0) << 8);
    ASSERT_NE(env, 0);
    std::string block;
    for (uint16_t i = 0; i < 2048; ++i) {
        const char c = char(byte(i, env));
        // Each string keeps its own zero in block, so a zero right after another, or at the very
        // start, ends the environment.
        if (c == 0 && (block.empty() || block.back() == '\0')) break;
        block += c;
    }
    EXPECT_EQ(block.find("COMSPEC="), std::string::npos);
    if (!block.empty()) {
        EXPECT_EQ(block.rfind("PATH=C:\\", 0), 0u) << block;
    }

    // A=1 with its zero takes 4 bytes and the closing zero 1; the PATH string needs 12 more, 17 in
    // all, over the 12 given.
    pc::write_environment(m.memory(), kBuf, 12, {"A=1", "PATH=C:\\BIN"});
    EXPECT_EQ(get(0, 5), std::string("A=1\0\0", 5));  // what does not fit is left out
}

}  // namespace
