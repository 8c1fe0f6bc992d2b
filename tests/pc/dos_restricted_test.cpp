#include <filesystem>
#include <string>

#include "pc/dos_errors.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

TEST_F(DosFixture, CallsOnBehalfOfTheWorkSpaceCannotChangeFiles) {
    make_file("KEEP.ZPF", "keep");
    make_dir("SUB");
    // Opened before the scope starts, so this handle is the program's.
    const uint16_t program_file = create("MINE.ZPF");
    {
        pc::Dos::RestrictedScope scope(m.dos());
        struct Case {
            uint16_t ax;
            uint16_t cx;
            const char* name;
        };
        // Rename and link read their second name from here; it stays in place for the whole table.
        put(kName2, "MOVED.ZPF");
        // clang-format off
        const Case refused[] = {
            {0x3C00, 0, "NEW.ZPF"},  {0x3D01, 0, "KEEP.ZPF"}, {0x3D02, 0, "KEEP.ZPF"},
            {0x4100, 0, "KEEP.ZPF"}, {0x5600, 0, "KEEP.ZPF"}, {0x4301, 1, "KEEP.ZPF"},
            {0x3900, 0, "NEWDIR"},   {0x3A00, 0, "SUB"},      {0x4B00, 0, "KEEP.ZPF"},
            {0x4C00, 0, ""},         {0x5B00, 0, "NEW.ZPF"},  {0x6C00, 0, "NEW.ZPF"},
            {0x3B00, 0, "SUB"},      {uint16_t(pc::kDosLinkFunction << 8), 0, "KEEP.ZPF"},
        };
        // clang-format on
        for (const Case& c : refused) {
            // Names that exist and names that do not get the same answer, so the refusal does not
            // depend on the file being there.
            const pc::Regs r = call_name(c.ax, c.name, c.cx);
            EXPECT_TRUE(r.carry()) << std::hex << c.ax;
            EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied) << std::hex << c.ax;
        }
        EXPECT_EQ(write(program_file, "x").ax, pc::kDosErrorAccessDenied);
        EXPECT_EQ(call(0x3E00, program_file).ax, pc::kDosErrorAccessDenied);
        // 21h is 1 January 1980, a valid date, so the refusal cannot come from a bad stamp.
        EXPECT_EQ(call(0x5701, program_file, 0, 0x21).ax, pc::kDosErrorAccessDenied);
        // The standard handles are not the work space's to close either.
        EXPECT_EQ(call(0x3E00, 1).ax, pc::kDosErrorAccessDenied);

        // Reading stays open to it, and it may close what it opened.
        const uint16_t own = open("KEEP.ZPF");
        EXPECT_EQ(read(own, 10), "keep");
        close(own);
        EXPECT_FALSE(call_name(0x4300, "KEEP.ZPF").carry());
    }
    EXPECT_EQ(file_text("KEEP.ZPF"), "keep");
    EXPECT_FALSE(std::filesystem::exists(host("NEW.ZPF")));
    EXPECT_FALSE(std::filesystem::exists(host("MOVED.ZPF")));
    EXPECT_TRUE(std::filesystem::exists(host("SUB")));
    // The refused 3Bh must not have changed directory, or the program's later relative names would
    // lead elsewhere.
    EXPECT_EQ(dos->disk().current_host_directory(), root);
    // Afterwards the program has its rights back.
    EXPECT_FALSE(write(program_file, "x").carry());
    close(program_file);
    EXPECT_EQ(file_text("MINE.ZPF"), "x");
}

// A work space reads only the files of the current directory: whatever names another
// directory or drive is refused as access denied, and it cannot go on with the program's
// searches.
TEST_F(DosFixture, TheWorkSpaceStaysInTheCurrentDirectory) {
    make_file("OUT.TXT", "out");
    make_dir("SUB");
    make_file("SUB/IN.TXT", "in");
    make_file("SUB/TWO.TXT", "two");
    // From here on SUB is the current directory, and OUT.TXT lies outside it.
    ASSERT_FALSE(call_name(0x3B00, "SUB").carry());
    call(0x1A00, 0, 0, 0x0800);
    ASSERT_FALSE(call_name(0x4E00, "*.TXT").carry());  // the program's search, one name left
    pc::Dos::RestrictedScope scope(m.dos());
    struct Case {
        uint16_t ax;
        const char* name;
    };
    // clang-format off
    const Case refused[] = {
        {0x3D00, "..\\OUT.TXT"}, {0x3D00, "C:\\OUT.TXT"}, {0x3D00, "\\OUT.TXT"}, {0x3D00, "C:IN.TXT"},
        {0x3D00, "/OUT.TXT"},    {0x3D00, "..\\SUB\\IN.TXT"}, {0x4300, "..\\OUT.TXT"}, {0x4E00, "..\\*.*"},
        {0x4E00, "C:\\*.*"},     {0x4E00, "\\*.TXT"},     {0x4E00, "C:*.TXT"},
    };
    // clang-format on
    for (const Case& c : refused) {
        // The form of the name decides, not the place it leads to: C:IN.TXT and ..\SUB\IN.TXT both
        // mean a file of the current directory and are refused all the same.
        const pc::Regs r = call_name(c.ax, c.name);
        EXPECT_TRUE(r.carry()) << std::hex << c.ax << " " << c.name;
        EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied) << std::hex << c.ax << " " << c.name;
    }
    const uint16_t own = open("in.txt");
    EXPECT_EQ(read(own, 10), "in");
    close(own);
    EXPECT_FALSE(call_name(0x4300, "TWO.TXT").carry());

    call(0x1A00, 0, 0, 0x0800);  // the program's transfer area, with its search number
    // TWO.TXT is still to come in this search, so "no more files" here is a refusal and not the
    // true end.
    const pc::Regs next = call(0x4F00);
    EXPECT_TRUE(next.carry());
    EXPECT_EQ(next.ax, pc::kDosErrorNoMoreFiles);
    // A second area keeps the work space's own search apart from the program's.
    call(0x1A00, 0, 0, 0x0900);
    ASSERT_FALSE(call_name(0x4E00, "*.TXT").carry());
    EXPECT_EQ(get(0x0900 + 0x1E, 6), std::string("IN.TXT"));
    EXPECT_FALSE(call(0x4F00).carry()) << "its own search goes on";
    EXPECT_EQ(get(0x0900 + 0x1E, 7), std::string("TWO.TXT"));
}

TEST_F(DosFixture, TheWorkSpaceHasItsOwnTransferAreaAndFewHandles) {
    make_file("A.ZPF", "");
    call(0x1A00, 0, 0, 0x0800);
    {
        pc::Dos::RestrictedScope scope(m.dos());
        // Offset 80h is the default transfer area; the program had moved its own to 0800h.
        EXPECT_EQ(call(0x2F00).bx, 0x0080);  // the first transfer area, not the program's
        call(0x1A00, 0, 0, 0x0900);
        EXPECT_FALSE(call_name(0x4E00, "*.ZPF").carry());
        EXPECT_EQ(get(0x0900 + 0x1E, 5), "A.ZPF");
        std::vector<uint16_t> held;
        // The limit for a work space is lower than the program's, so that the program keeps some
        // handles. These files are not closed by the test, and the create after the scope must
        // succeed regardless.
        for (int i = 0; i < pc::DosHandles::kMaxWorkspaceFiles; ++i) held.push_back(open("A.ZPF"));
        EXPECT_EQ(call_name(0x3D00, "A.ZPF").ax, pc::kDosErrorTooManyOpenFiles);
    }
    // The 1Ah call inside the scope must not outlast it.
    EXPECT_EQ(call(0x2F00).bx, 0x0800);
    // Still zero, so the search made inside the scope wrote nothing to the program's area.
    EXPECT_EQ(get(0x0800 + 0x1E, 5), std::string(5, '\0'));
    // The program still finds handles for its own files.
    close(create("SAVED.ZPF"));
}

// The program's files and the standard devices are no handles to the work space: whatever
// it asks of them fails as for a handle that is not open, or, for the calls that would
// change them, as access denied. Nothing reaches its memory.
TEST_F(DosFixture, TheWorkSpaceUsesOnlyTheHandlesItOpened) {
    make_file("HELP.INF", "the program's text");
    const uint16_t program_file = open("HELP.INF");
    for (int i = 0; i < 3; ++i) keyboard.push_key(0x1C0D);  // so that a read of the console cannot wait
    put(0x1000, "untouched");
    {
        pc::Dos::RestrictedScope scope(m.dos());
        for (const uint16_t handle :
             {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3), uint16_t(4), program_file}) {
            for (const int ax : {0x3F00, 0x4200, 0x4201, 0x4202, 0x6800, 0x5700}) {
                const pc::Regs r = call(uint16_t(ax), handle, 9, 0x1000);
                EXPECT_TRUE(r.carry()) << std::hex << ax << " on " << handle;
                EXPECT_EQ(r.ax, pc::kDosErrorInvalidHandle) << std::hex << ax << " on " << handle;
            }
            for (const int ax : {0x3E00, 0x4000, 0x5701, 0x4600}) {
                const pc::Regs r = call(uint16_t(ax), handle, 9, 0x1000);
                EXPECT_TRUE(r.carry()) << std::hex << ax << " on " << handle;
                EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied) << std::hex << ax << " on " << handle;
            }
        }
        EXPECT_EQ(get(0x1000, 9), "untouched");

        // Its own handle answers every one of them.
        const uint16_t own = open("HELP.INF");
        EXPECT_FALSE(call(0x4200, own, 0, 4).carry());
        EXPECT_FALSE(call(0x6800, own).carry());
        EXPECT_FALSE(call(0x5700, own).carry());
        EXPECT_EQ(read(own, 7), "program");
        close(own);
    }
    EXPECT_EQ(keyboard.pending(), 3);
    EXPECT_EQ(read(program_file, 7), "the pro") << "the program's position did not move";
    close(program_file);
}

// A work space never opens through a symbolic link, wherever it leads; the program still
// does.
TEST_F(DosFixture, TheWorkSpaceOpensNoSymbolicLink) {
    make_file("REAL.TXT", "real");
    make_dir("SUB");
    make_file("SUB/OUT.TXT", "out");
    std::filesystem::create_symlink("REAL.TXT", host("NEAR.TXT"));
    std::filesystem::create_symlink(host("SUB/OUT.TXT"), host("FAR.TXT"));
    std::filesystem::create_symlink("SUB", host("DIRLINK"));
    {
        pc::Dos::RestrictedScope scope(m.dos());
        for (const char* name : {"NEAR.TXT", "far.txt", "DIRLINK"}) {
            const pc::Regs r = call_name(0x3D00, name);
            EXPECT_TRUE(r.carry()) << name;
            EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied) << name;
        }
        const uint16_t own = open("REAL.TXT");
        EXPECT_EQ(read(own, 10), "real");
        close(own);
    }
    const uint16_t h = open("FAR.TXT");
    EXPECT_EQ(read(h, 10), "out");
    close(h);
}

// Console input that waits for a key or a line is refused to the work space, which must not
// stop the program; the keys stay for the program. The direct input that does not wait
// still takes a key that is there.
TEST_F(DosFixture, ConsoleInputThatWaitsFailsForTheWorkSpace) {
    for (const uint16_t key : {uint16_t(0x1E61), uint16_t(0x2E03), uint16_t(0x3062), uint16_t(0x1C0D)})
        keyboard.push_key(key);
    put(0x0100, std::string(1, char(10)));
    pc::Dos::RestrictedScope scope(m.dos());
    for (const int ax : {0x0700, 0x0800, 0x0A00}) {
        pc::Regs r = call(uint16_t(ax), 0, 0, 0x0100);
        EXPECT_TRUE(r.carry()) << std::hex << ax;
        EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied) << std::hex << ax;
    }
    EXPECT_EQ(keyboard.pending(), 4);
    EXPECT_EQ(byte(0x0101), 0) << "no line was read";
    pc::Regs direct = call(0x0600, 0, 0, 0x00FF);
    EXPECT_FALSE(direct.zero());
    EXPECT_EQ(direct.al(), 'a');
}

// The BIOS's waiting read returns at once for a work space: 0 when no key waits, else the
// key. The program's own read still waits for one.
TEST_F(DosFixture, TheBiosKeyboardNeverWaitsForTheWorkSpace) {
    int polls = 0;
    const pc::Registration typist = m.add_poll_hook([&] {
        if (++polls % 3 == 0 && keyboard.pending() == 0) keyboard.push_key(0x1F73);
    });
    auto read_key = [&] {
        pc::Regs r;
        r.ax = 0x0000;
        m.int86(pc::kKeyboardInterrupt, r);
        return r.ax;
    };
    {
        pc::Dos::RestrictedScope scope(m.dos());
        const int polls_before = polls;
        EXPECT_EQ(read_key(), 0);
        EXPECT_EQ(polls, polls_before) << "it did not wait";
        keyboard.push_key(0x1E61);
        EXPECT_EQ(read_key(), 0x1E61);
    }
    EXPECT_EQ(read_key(), 0x1F73);
}

}  // namespace
