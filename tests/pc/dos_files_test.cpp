/*
 * Drives the INT 21h file functions through the fixture's emulated machine and checks the outcome
 * on both sides: the registers and carry flag that come back, and the host files left in the
 * test's directory. Names and data go through emulated memory; open and create return the handle
 * that later reads, writes, seeks and closes pass on. Rename and link take a second name from
 * kName2, which must be filled before the call. Tables of refused calls end with another look at
 * the host files.
 */
#include <sys/stat.h>

#include "pc/dos_errors.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

// Splits the signed distance into CX (high word) and DX (low word): -5 is FFFFFFFB hex, so CX =
// FFFF and DX = FFFB. The origin goes into AL: 0 counts from the start, 1 from the current
// position, 2 from the end.
pc::Regs seek(DosFixture& f, uint16_t handle, uint8_t origin, int32_t distance) {
    return f.call(uint16_t(0x4200 | origin), handle, uint16_t(uint32_t(distance) >> 16), uint16_t(distance));
}

TEST_F(DosFixture, CreateWriteSeekReadCloseRoundTrip) {
    const uint16_t h = create("Work.Zpf");
    // Handles 0 to 4 are the standard devices, so the first file gets 5.
    EXPECT_EQ(h, 5);
    pc::Regs r = write(h, "hello, world");
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(r.ax, 12);

    // The write left the position at 12. Going to 7 leaves five bytes, so a request for 100
    // returns just those and ends at 12 again, from where -5 leads back to 7.
    r = seek(*this, h, 0, 7);
    EXPECT_EQ(r.dx << 16 | r.ax, 7);
    EXPECT_EQ(read(h, 100), "world");
    r = seek(*this, h, 1, -5);
    EXPECT_EQ(r.dx << 16 | r.ax, 7);
    r = seek(*this, h, 2, -12);
    EXPECT_EQ(r.dx << 16 | r.ax, 0);
    // Five bytes read from the start leave the position at 5, which is where the empty write then
    // cuts the file.
    EXPECT_EQ(read(h, 5), "hello");
    // CX = 0 cuts the file at the position.
    r = write(h, "");
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(r.ax, 0);
    close(h);
    EXPECT_EQ(file_text("Work.Zpf"), "hello");  // created under the name as given

    // Create truncates an existing file of that name, whatever its case.
    const uint16_t again = create("WORK.ZPF");
    close(again);
    EXPECT_EQ(file_text("Work.Zpf"), "");
    EXPECT_FALSE(std::filesystem::exists(host("WORK.ZPF")));
}

TEST_F(DosFixture, SeekBeyondFourGigabytesAndBigPositionsComeBackInDxAx) {
    const uint16_t h = create("BIG.BIN");
    // CX = 1 and DX = 2 make 1 * 65536 + 2, and the new position comes back split the same way in
    // DX and AX. Lying past the end of the empty file is no error.
    const pc::Regs r = call(0x4200, h, 0x0001, 0x0002);  // 65538, unsigned
    EXPECT_EQ(r.dx, 1);
    EXPECT_EQ(r.ax, 2);
    // 65538 - 65539 is -1, so the seek fails and AX holds an error code instead of a position.
    EXPECT_EQ(seek(*this, h, 1, -65539).ax, pc::kDosErrorSeek);  // before the start
    close(h);
}

TEST_F(DosFixture, OpenModesDecideWhatAHandleMayDo) {
    make_file("DATA.BIN", "abc");
    const uint16_t ro = open("DATA.BIN", 0);
    EXPECT_EQ(write(ro, "x").ax, pc::kDosErrorAccessDenied);
    const uint16_t wo = open("DATA.BIN", 1);
    pc::Regs r;
    r.ax = 0x3F00, r.bx = wo, r.cx = 1, r.ds = kBuf, r.dx = 0x1000;
    m.int86(0x21, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::kDosErrorAccessDenied);
    EXPECT_FALSE(write(wo, "X").carry());
    const uint16_t rw = open("DATA.BIN", 2);
    // The write through the second handle replaced the first byte and kept the rest, since opening
    // for writing does not truncate. A new handle starts at position 0 and sees the change while
    // the writer is still open.
    EXPECT_EQ(read(rw, 3), "Xbc");
    EXPECT_EQ(call_name(0x3D03, "DATA.BIN").ax, pc::kDosErrorInvalidAccessCode);
    // Sharing bits are taken and do nothing.
    const uint16_t shared = open("DATA.BIN", 0x40);
    close(shared);
    close(ro);
    close(wo);
    close(rw);
}

TEST_F(DosFixture, ErrorsComeWithCarryAndTheDosCode) {
    make_dir("SUB");
    make_file("HERE.TXT", "x");
    struct Case {
        uint16_t ax;
        const char* name;
        uint16_t error;
    };
    // A missing last part gives file not found; a missing directory, a file used as one, a
    // wildcard or a name too long for 8.3 gives path not found. In A:B.TXT the colon makes A a
    // drive, so the answer is the drive error.
    const Case cases[] = {
        {0x3D00, "NONE.TXT", pc::kDosErrorFileNotFound},
        {0x3D00, "NODIR\\HERE.TXT", pc::kDosErrorPathNotFound},
        {0x3D00, "HERE.TXT\\X", pc::kDosErrorPathNotFound},
        {0x3D00, "SUB", pc::kDosErrorAccessDenied},
        {0x3D00, "D:HERE.TXT", pc::kDosErrorInvalidDrive},
        {0x3D00, "..", pc::kDosErrorPathNotFound},
        {0x3D00, "*.TXT", pc::kDosErrorPathNotFound},
        {0x3D00, "LONGFILENAME.TXT", pc::kDosErrorPathNotFound},
        {0x3D00, "", pc::kDosErrorPathNotFound},
        {0x3C00, "SUB", pc::kDosErrorAccessDenied},
        {0x3C00, "A:\\NEW.TXT", pc::kDosErrorInvalidDrive},
        {0x3C00, "NODIR\\NEW.TXT", pc::kDosErrorPathNotFound},
        {0x3C00, "A?.TXT", pc::kDosErrorPathNotFound},
        {0x3C00, "A:B.TXT", pc::kDosErrorInvalidDrive},
        {0x4100, "NONE.TXT", pc::kDosErrorFileNotFound},
        {0x4100, "SUB", pc::kDosErrorAccessDenied},
        {0x4100, "*.TXT", pc::kDosErrorPathNotFound},
        {0x4300, "NONE.TXT", pc::kDosErrorFileNotFound},
    };
    for (const Case& c : cases) {
        const pc::Regs r = call_name(c.ax, c.name);
        EXPECT_TRUE(r.carry()) << std::hex << c.ax << " " << c.name;
        EXPECT_EQ(r.ax, c.error) << std::hex << c.ax << " " << c.name;
    }
    EXPECT_EQ(file_text("HERE.TXT"), "x");
    EXPECT_EQ(call(0x3E00, 5).ax, pc::kDosErrorInvalidHandle);
    EXPECT_EQ(call(0x3E00, 20).ax, pc::kDosErrorInvalidHandle);
    EXPECT_EQ(call(0x3F00, 9, 1).ax, pc::kDosErrorInvalidHandle);
    EXPECT_EQ(call(0x4200, 0xFFFF).ax, pc::kDosErrorInvalidHandle);
    // A name that runs past the longest DOS path without its zero is no name.
    for (uint16_t i = 0; i < 200; ++i) m.memory().write8(pc::linear(kBuf, i), 'A');
    EXPECT_EQ(call(0x3D00).ax, pc::kDosErrorPathNotFound);
}

TEST_F(DosFixture, FifteenFilesAtOnceThenTooManyOpenFiles) {
    make_file("ONE.TXT", "1");
    std::vector<uint16_t> handles;
    for (int i = 0; i < 15; ++i) handles.push_back(open("ONE.TXT"));
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(call_name(0x3D00, "ONE.TXT").ax, pc::kDosErrorTooManyOpenFiles);
    EXPECT_EQ(call_name(0x3C00, "TWO.TXT").ax, pc::kDosErrorTooManyOpenFiles);
    // A create that fails for want of a handle must not leave an empty host file behind.
    EXPECT_FALSE(std::filesystem::exists(host("TWO.TXT")));
    close(11);
    EXPECT_EQ(open("ONE.TXT"), 11);  // the lowest free handle again
}

TEST_F(DosFixture, RenameReplacesAnExistingFileOfTheNewName) {
    make_file("song.zpf", "old");
    make_file("SONG.TMP", "new");
    put(kName2, "SONG.ZPF");
    pc::Regs r = call_name(0x5600, "song.tmp");
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(file_text("song.zpf"), "new");  // the existing host name is kept
    EXPECT_FALSE(std::filesystem::exists(host("SONG.TMP")));

    make_dir("SUB");
    put(kName2, "SUB\\MOVED.ZPF");
    EXPECT_FALSE(call_name(0x5600, "SONG.ZPF").carry());
    EXPECT_EQ(file_text("SUB/MOVED.ZPF"), "new");

    struct Case {
        const char* from;
        const char* to;
        uint16_t error;
    };
    make_file("A.TXT", "a");
    const Case cases[] = {
        {"NONE.TXT", "B.TXT", pc::kDosErrorFileNotFound},     {"A.TXT", "SUB", pc::kDosErrorAccessDenied},
        {"A.TXT", "D:B.TXT", pc::kDosErrorNotSameDevice},     {"A.TXT", "B?.TXT", pc::kDosErrorPathNotFound},
        {"A.TXT", "NODIR\\B.TXT", pc::kDosErrorPathNotFound}, {"A.TXT", "..", pc::kDosErrorPathNotFound},
    };
    for (const Case& c : cases) {
        put(kName2, c.to);
        r = call_name(0x5600, c.from);
        EXPECT_TRUE(r.carry()) << c.from << " -> " << c.to;
        EXPECT_EQ(r.ax, c.error) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(file_text("A.TXT"), "a");
    // Both spellings lead to one host file. Replacing by deleting the target first would lose the
    // contents, so the text is checked after the rename.
    put(kName2, "a.txt");
    EXPECT_FALSE(call_name(0x5600, "A.TXT").carry());  // onto itself
    EXPECT_EQ(file_text("A.TXT"), "a");
}

// A link gives the file a second name and leaves the first as it is; it never replaces.
TEST_F(DosFixture, LinkKeepsTheFileUnderBothNames) {
    const uint16_t link = uint16_t(pc::kDosLinkFunction) << 8;
    make_file("song.zpf", "old");
    put(kName2, "BACK.ZPF");
    ASSERT_FALSE(call_name(link, "SONG.ZPF").carry());
    EXPECT_EQ(file_text("song.zpf"), "old");
    EXPECT_EQ(file_text("BACK.ZPF"), "old");
    // A copy would pass the two text checks as well; the link count of 2 shows that both names
    // share one file.
    EXPECT_EQ(std::filesystem::hard_link_count(host("song.zpf")), 2u);

    make_dir("SUB");
    struct Case {
        const char* from;
        const char* to;
        uint16_t error;
    };
    const Case cases[] = {
        {"SONG.ZPF", "BACK.ZPF", pc::kDosErrorAccessDenied},
        {"NONE.ZPF", "NEW.ZPF", pc::kDosErrorFileNotFound},
        {"SUB", "NEW.ZPF", pc::kDosErrorAccessDenied},
        {"SONG.ZPF", "NODIR\\NEW.ZPF", pc::kDosErrorPathNotFound},
    };
    for (const Case& c : cases) {
        put(kName2, c.to);
        const pc::Regs r = call_name(link, c.from);
        EXPECT_TRUE(r.carry()) << c.from << " -> " << c.to;
        EXPECT_EQ(r.ax, c.error) << c.from << " -> " << c.to;
    }
    EXPECT_FALSE(std::filesystem::exists(host("NEW.ZPF")));
}

TEST_F(DosFixture, CommitTakesAnOpenHandleOnly) {
    const uint16_t h = create("C.ZPF");
    write(h, "data");
    EXPECT_FALSE(call(0x6800, h).carry());
    close(h);
    EXPECT_EQ(file_text("C.ZPF"), "data");
    const pc::Regs r = call(0x6800, h);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::kDosErrorInvalidHandle);
}

TEST_F(DosFixture, DeleteAndAttributes) {
    make_file("GONE.TXT", "x");
    make_dir("SUB");
    // Attribute bits: 01h read-only, 10h directory, 20h archive. An ordinary file shows 20h, and
    // 21h once it is read-only too.
    EXPECT_EQ(call_name(0x4300, "gone.txt").cx, 0x20);
    EXPECT_EQ(call_name(0x4300, "SUB").cx, 0x10);
    EXPECT_FALSE(call_name(0x4301, "GONE.TXT", 0x01).carry());
    struct stat st {};
    ASSERT_EQ(::stat(host("GONE.TXT").c_str(), &st), 0);
    // The read-only attribute is kept as host permissions: 0222 masks the write bits of owner,
    // group and others, and all three must be off.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // Root can write whatever the permission bits say, so the read-only attribute is read back
    // only when running as another user.
    if (::geteuid() != 0) {
        EXPECT_EQ(call_name(0x4300, "GONE.TXT").cx, 0x21);
    }
    EXPECT_FALSE(call_name(0x4301, "GONE.TXT", 0x20).carry());
    EXPECT_EQ(call_name(0x4300, "GONE.TXT").cx, 0x20);
    EXPECT_EQ(call_name(0x4301, "GONE.TXT", 0x10).ax, pc::kDosErrorAccessDenied);
    EXPECT_FALSE(call_name(0x4100, "Gone.Txt").carry());
    EXPECT_FALSE(std::filesystem::exists(host("GONE.TXT")));
}

TEST_F(DosFixture, FileDateAndTimeInTheDosForm) {
    const uint16_t h = create("STAMP.BIN");
    // 2001-02-03 04:05:06
    const uint16_t time = 4 << 11 | 5 << 5 | 3, date = 21 << 9 | 2 << 5 | 3;
    // The time packs hour, minute and half the seconds: 4 * 2048 + 5 * 32 + 3 = 8355, so seconds
    // come in steps of two. The date packs years since 1980, month and day: 21 * 512 + 2 * 32 + 3
    // = 10819.
    EXPECT_FALSE(call(0x5701, h, time, date).carry());
    const pc::Regs r = call(0x5700, h);
    EXPECT_EQ(r.cx, time);
    EXPECT_EQ(r.dx, date);
    EXPECT_EQ(call(0x5701, h, time, 13 << 5 | 1).ax, pc::kDosErrorInvalidData);  // month 13
    close(h);
    // The stamp stays after closing.
    const uint16_t again = open("STAMP.BIN");
    EXPECT_EQ(call(0x5700, again).dx, date);
    close(again);
}

TEST_F(DosFixture, StandardHandlesAreTheConsole) {
    EXPECT_EQ(write(1, "to the console\x07").ax, 15);
    EXPECT_EQ(write(4, "printer").ax, 7);
    const auto& out = dos->console().recorded();
    EXPECT_EQ(std::string(out.begin(), out.end()), "to the console\x07");
    EXPECT_EQ(call(0x4200, 1).ax, 0);
}

// Create new makes a file only where no name is: an existing file, a directory and a
// symbolic link, dangling or not, are refused and left as they were.
TEST_F(DosFixture, CreateNewMakesOnlyAFileThatIsNotThere) {
    const pc::Regs made = call_name(0x5B00, "New.Zpf");
    ASSERT_FALSE(made.carry());
    EXPECT_FALSE(write(made.ax, "new").carry());
    close(made.ax);
    EXPECT_EQ(file_text("New.Zpf"), "new");

    make_dir("SUB");
    make_file("SUB/TARGET.TXT", "target");
    std::filesystem::create_symlink(host("SUB/TARGET.TXT"), host("LINK.ZPF"));
    // This link leads to nothing. A create that followed it would find no file and make
    // SUB/NONE.TXT, which the check further down rules out.
    std::filesystem::create_symlink(host("SUB/NONE.TXT"), host("DANGLING.ZPF"));
    for (const char* name : {"NEW.ZPF", "SUB", "LINK.ZPF", "dangling.zpf"}) {
        const pc::Regs r = call_name(0x5B00, name);
        EXPECT_TRUE(r.carry()) << name;
        EXPECT_EQ(r.ax, pc::kDosErrorFileExists) << name;
    }
    EXPECT_EQ(file_text("New.Zpf"), "new");
    EXPECT_EQ(file_text("SUB/TARGET.TXT"), "target");
    EXPECT_FALSE(std::filesystem::exists(host("SUB/NONE.TXT")));
    EXPECT_EQ(call_name(0x5B00, "BAD?.ZPF").ax, pc::kDosErrorPathNotFound);
    EXPECT_EQ(call_name(0x5B00, "DIR.ZPF", 0x10).ax, pc::kDosErrorAccessDenied);
}

// Deleting a symbolic link removes the link, even one that leads to a directory.
TEST_F(DosFixture, DeleteRemovesALinkNotWhatItLeadsTo) {
    make_dir("SUB");
    make_file("SUB/KEEP.TXT", "keep");
    std::filesystem::create_symlink(host("SUB/KEEP.TXT"), host("FILE.LNK"));
    // DIR.LNK leads to a directory, and deleting a directory is refused, so the link itself must
    // be judged and not its target.
    std::filesystem::create_symlink(host("SUB"), host("DIR.LNK"));
    for (const char* name : {"FILE.LNK", "DIR.LNK"}) {
        EXPECT_FALSE(call_name(0x4100, name).carry()) << name;
        // is_symlink looks at the entry itself; exists would follow it and answer for the target.
        EXPECT_FALSE(std::filesystem::is_symlink(host(name))) << name;
    }
    EXPECT_EQ(file_text("SUB/KEEP.TXT"), "keep");
    EXPECT_TRUE(call_name(0x4100, "SUB").carry());
}

}  // namespace
