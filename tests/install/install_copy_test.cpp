// The copy of a build to zun.exe: what replaces what, with which date, and what a failure
// leaves behind.
#include "install/install_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "install/install_layout.h"
#include "install_fixture.h"
#include "shared/bios_console.h"

namespace {

using install_test::InstallFixture;

// DOS keeps file times in steps of two seconds, so an odd second could not come back unchanged.
constexpr time_t kBuildTime = 981173106;  // 3 February 2001, an even second in any zone

struct Copying : InstallFixture {
    zun::BiosConsole out{m};

    Copying() { start(); }
    // As the installer starts: its memory block shrunk, its transfer area set.
    void start() {
        // Shrinking the program's block leaves the memory above it free, and the copy buffer is
        // allocated from free memory.
        calls.resize(layout.psp, layout.resident_paragraphs());
        calls.set_dta(zun::InstallLayout::kDta);
    }
    // DOS as it was before a test replaced one of its functions.
    void fresh_dos() {
        // The old services must go first: a plain assignment would destroy them only after the new
        // ones had been installed on the same machine.
        dos.reset();
        pc::DosHost host;
        host.start_directory = root;
        dos = pc::install_dos_services(m, host);
        start();
    }
    // The time is set last because writing the file would change it, and the mode is set
    // explicitly so that the umask has no say in it.
    void make_build(const std::string& name, const std::string& text, mode_t mode = 0755) {
        make_file(name, text);
        ::chmod(host(name).c_str(), mode);
        const timespec times[2] = {{kBuildTime, 0}, {kBuildTime, 0}};
        ::utimensat(AT_FDCWD, host(name).c_str(), times, 0);
    }
    struct stat stat_of(const std::string& name) const {
        // Zeroed, so that a missing file gives time 0 and mode 0 and fails a comparison instead of
        // yielding garbage.
        struct stat st {};
        ::stat(host(name).c_str(), &st);
        return st;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the lists comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Copying, ALongerZunExeIsReplacedWholeAndTakesTheBuildsDateTimeAndModes) {
    // A fixed umask makes the resulting mode independent of who runs the tests. It belongs to the
    // whole process, so it is put back at the end.
    const mode_t saved = ::umask(022);
    make_build("zun.mpu", "new build");
    // Far longer than the new build, so a copy written over it without truncation would leave a
    // tail of o's.
    make_file("zun.exe", std::string(200000, 'o'));
    zun::install(calls, out, "zun.mpu");
    EXPECT_EQ(file_text("zun.exe"), "new build");
    EXPECT_EQ(stat_of("zun.exe").st_mtime, kBuildTime);
    EXPECT_EQ(stat_of("zun.exe").st_mode & 07777, 0755u);
    EXPECT_EQ(console, "");
    EXPECT_EQ(files(), (std::vector<std::string>{"zun.exe", "zun.mpu"}));  // no temporary file left
    ::umask(saved);
}

TEST_F(Copying, SourcesAreFilesPatternsOrDirectoriesAndOnlyNormalFilesAreCopied) {
    std::filesystem::create_directories(host("builds/SUB"));
    make_build("builds/A.BIN", "first");
    make_build("builds/B.BIN", "second");
    make_build("other.key", "by pattern");
    struct Case {
        const char* source;
        const char* installed;
    };
    // A directory stands for all files in it: two builds match and the text of B.BIN is what
    // remains, while SUB is passed over. The lower-case a.bin finds A.BIN, as DOS names ignore
    // case.
    for (const Case& c : {Case{"builds", "second"}, Case{"builds\\", "second"},
                          Case{"builds\\a.bin", "first"}, Case{"*.key", "by pattern"}}) {
        // Reset for each case; otherwise the second "second" would pass on what the first one
        // left.
        make_file("zun.exe", "before");
        zun::install(calls, out, c.source);
        EXPECT_EQ(file_text("zun.exe"), c.installed) << c.source;
    }
    make_file("zun.exe", "before");
    zun::install(calls, out, "*.none");  // a pattern is never taken as a directory
    zun::install(calls, out, "missing");
    EXPECT_EQ(file_text("zun.exe"), "before");
    EXPECT_EQ(console, "");
}

TEST_F(Copying, ADirectoryNamedZunExeReceivesACopyNamedAfterTheSource) {
    std::filesystem::create_directory(host("zun.exe"));
    make_build("zun.key", "key build");
    zun::install(calls, out, "zun.key");
    EXPECT_TRUE(std::filesystem::is_directory(host("zun.exe")));
    EXPECT_EQ(file_text("zun.exe/ZUN.KEY"), "key build");
    EXPECT_EQ(stat_of("zun.exe/ZUN.KEY").st_mtime, kBuildTime);
}

TEST_F(Copying, ACopyThatCannotBeMadeWholeLeavesTheOldZunExeAndSaysSo) {
    make_build("zun.mpu", "new build");
    // Each case replaces one DOS function: create (3Ch), write (40h), read (3Fh) or commit (68h).
    // The write does not fail with carry but reports half the count, for example 4 of 9 bytes,
    // which is how DOS tells of a full disk.
    struct Case {
        uint8_t function;
        pc::InterruptHandler fake;
        std::string message;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0x3C, [](pc::Regs& r) { r.ax = 5; r.set_carry(true); },
         "*** ERROR ***  Creating zun.exe failed, zun.exe was not changed.\n\r"},
        {0x40, [](pc::Regs& r) { r.ax = uint16_t(r.cx / 2); r.set_carry(false); },
         "*** ERROR ***  The disk is full, zun.exe could not be written whole, zun.exe was not changed.\n\r"},
        {0x3F, [](pc::Regs& r) { r.ax = 5; r.set_carry(true); },
         "*** ERROR ***  Reading ZUN.MPU failed, zun.exe was not changed.\n\r"},
        {0x68, [](pc::Regs& r) { r.ax = 5; r.set_carry(true); },
         "*** ERROR ***  Writing zun.exe to the disk failed, zun.exe was not changed.\n\r"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A replaced function stays replaced, so without new services the fault of one case would
        // spoil the next.
        fresh_dos();
        make_file("zun.exe", "the old install");
        console.clear();
        m.dos().set_function(c.function, c.fake);
        zun::install(calls, out, "zun.mpu");
        EXPECT_EQ(console, c.message);
        EXPECT_EQ(file_text("zun.exe"), "the old install") << c.message;
        EXPECT_EQ(files(), (std::vector<std::string>{"zun.exe", "zun.mpu"})) << c.message;
    }
}

TEST_F(Copying, TheBufferIsTheLargestFreeBlockWhenLessThan64KbIsFree) {
    // A request for FFFFh paragraphs cannot be met; its failure reports the size of the largest
    // free block.
    const uint16_t free_paragraphs = dos->memory_blocks().allocate(0xFFFF).largest;
    ASSERT_EQ(dos->memory_blocks().allocate(uint16_t(free_paragraphs - 0x300)).error, 0);  // leaves 12 KB
    // At 12 KB a piece, 100000 bytes need at least nine rounds of reading and writing. The cycling
    // letters make a lost or doubled byte visible, as it shifts all that follow.
    std::string build(100000, 'b');
    for (size_t i = 0; i < build.size(); ++i) build[i] = char('a' + i % 26);
    make_build("zun.mpu", build);
    zun::install(calls, out, "zun.mpu");
    EXPECT_EQ(file_text("zun.exe"), build);
    EXPECT_EQ(console, "");
}

TEST_F(Copying, MemoryErrorsOfTheBufferArePrinted) {
    make_build("zun.mpu", "new build");
    make_file("zun.exe", "old");
    // Function 49h frees memory. It fails here after the copy is complete, so the error is printed
    // although zun.exe is already the new build.
    m.dos().set_function(0x49, [](pc::Regs& r) {
        r.ax = 9;
        r.set_carry(true);
    });
    // What was printed comes back too, for the installer to show again.
    EXPECT_EQ(zun::install(calls, out, "zun.mpu"), zun::InstallErrors{"Invalid memory block address"});
    EXPECT_EQ(file_text("zun.exe"), "new build");
    EXPECT_EQ(console, "*** ERROR ***  Invalid memory block address\n\r");

    console.clear();
    make_file("zun.exe", "old");
    // The paragraph before the program's block holds its memory control block, whose first byte
    // must be M or Z. With 0 there no buffer can be allocated, so nothing is copied and the old
    // file stays.
    m.memory().write8(pc::linear(uint16_t(layout.psp - 1), 0), 0);  // the chain is written over
    zun::install(calls, out, "zun.mpu");
    EXPECT_EQ(console, "*** ERROR ***  Memory control blocks destroyed\n\r");
    EXPECT_EQ(file_text("zun.exe"), "old");
}

}  // namespace
