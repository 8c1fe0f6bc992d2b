/*
 * Checks directory searches and the free space figures as a DOS program sees them. A search is
 * started with 4Eh and carried on with 4Fh, and its results are read byte by byte from the
 * transfer area that 1Ah selected, which is also where the search's own place is remembered.
 * Whoever switches the transfer area therefore switches the search, and must set it back before
 * going on. The disk figures are tested once as plain arithmetic on made-up sizes and once through
 * function 36h.
 */
#include "pc/dos_directories.h"
#include "pc/dos_errors.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

// An offset in the segment kBuf, far enough in to stay clear of the names placed there for the
// calls.
constexpr uint16_t kDta = 0x0800;

struct Found {
    std::string name;
    uint8_t attributes;
    uint32_t size;
};

// Every name find first and next return for the pattern, with the DTA at kBuf:kDta.
std::vector<Found> find_all(DosFixture& f, std::string_view pattern, uint16_t attributes = 0) {
    // Has to come before 4Eh, which writes its result to whatever transfer area is set at that
    // moment.
    f.call(0x1A00, 0, 0, kDta);
    std::vector<Found> out;
    pc::Regs r = f.call_name(0x4E00, pattern, attributes);
    while (!r.carry()) {
        // 13 bytes hold the longest name: 8 + 1 + 3 characters and the closing zero.
        const std::string name = f.get(kDta + 0x1E, 13);
        // The size is stored low byte first. The top byte is widened to unsigned before the shift
        // by 24, since 80h or more would overflow an int.
        out.push_back({name.substr(0, name.find('\0')), f.byte(kDta + 0x15),
                       uint32_t(f.byte(kDta + 0x1A) | f.byte(kDta + 0x1B) << 8 | f.byte(kDta + 0x1C) << 16 |
                                uint32_t(f.byte(kDta + 0x1D)) << 24)});
        r = f.call(0x4F00);
    }
    // A pattern without any match ends the same way as one whose matches have run out.
    EXPECT_EQ(r.ax, pc::kDosErrorNoMoreFiles);
    return out;
}

std::vector<std::string> names(const std::vector<Found>& found) {
    std::vector<std::string> out;
    for (const Found& f : found) out.push_back(f.name);
    return out;
}

TEST_F(DosFixture, FindListsOnlyMatchingEightThreeNamesUpperCasedInOrder) {
    make_file("beta.zpf", "12345");
    make_file("Alpha.ZPF", "");
    // This and the next three names do not fit the 8.3 form: two dots, a blank, a base of ten
    // letters, and an empty base. The searches must pass over them even where the pattern would
    // fit.
    make_file("gamma.zpf.bak", "");
    make_file("long name.zpf", "");
    make_file("waytoolong.zpf", "");
    make_file(".hidden.zpf", "");
    make_file("notes.txt", "");
    make_file("NOEXT", "");
    make_dir("dir.zpf");
    using V = std::vector<std::string>;
    EXPECT_EQ(names(find_all(*this, "*.zpf")), (V{"ALPHA.ZPF", "BETA.ZPF"}));
    // Attribute 10h adds directories to the ordinary files; it does not limit the search to
    // directories.
    EXPECT_EQ(names(find_all(*this, "*.zpf", 0x10)), (V{"ALPHA.ZPF", "BETA.ZPF", "DIR.ZPF"}));
    EXPECT_EQ(names(find_all(*this, "*.*")), (V{"ALPHA.ZPF", "BETA.ZPF", "NOEXT", "NOTES.TXT"}));
    // A pattern without a dot has a blank extension, so it finds names without one only.
    EXPECT_EQ(names(find_all(*this, "*")), (V{"NOEXT"}));
    EXPECT_EQ(names(find_all(*this, "?ETA.*")), (V{"BETA.ZPF"}));
    EXPECT_EQ(names(find_all(*this, "BETA.ZPF")), (V{"BETA.ZPF"}));
    EXPECT_TRUE(find_all(*this, "*.mid").empty());

    const std::vector<Found> dir = find_all(*this, "d*.*", 0x10);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].attributes, 0x10);
    const std::vector<Found> beta = find_all(*this, "beta.zpf");
    EXPECT_EQ(beta[0].attributes, 0x20);
    EXPECT_EQ(beta[0].size, 5u);
}

TEST_F(DosFixture, FindFillsTheTransferAreaAndPathsReachSubdirectories) {
    make_dir("Sub");
    make_file("Sub/One.zpf", "abc");
    // Finds the existing Sub/One.zpf regardless of case and empties it, so the size found later is
    // 4, not 3.
    const uint16_t h = create("SUB\\ONE.ZPF");
    write(h, "abcd");
    // 10:20:30 on 2026-12-27, with the seconds halved and the year counted from 1980.
    const uint16_t time = 10 << 11 | 20 << 5 | 15, date = 46 << 9 | 12 << 5 | 27;
    call(0x5701, h, time, date);
    close(h);
    // The DTA is where 1Ah put it and 2Fh says so.
    call(0x1A00, 0, 0, kDta);
    const pc::Regs dta = call(0x2F00);
    EXPECT_EQ(dta.es, kBuf);
    EXPECT_EQ(dta.bx, kDta);
    // The filler covers one byte more than the 43 of the result, so a write past the end shows at
    // offset 2Bh.
    for (uint16_t i = 0; i < 44; ++i) m.memory().write8(pc::linear(kBuf, kDta + i), 0xEE);
    ASSERT_FALSE(call_name(0x4E00, "sub\\*.ZPF").carry());
    EXPECT_EQ(byte(kDta + 0x15), 0x20);
    EXPECT_EQ(byte(kDta + 0x16) | byte(kDta + 0x17) << 8, time);
    EXPECT_EQ(byte(kDta + 0x18) | byte(kDta + 0x19) << 8, date);
    // The length is given because the string holds zeros, at which a plain literal would end.
    EXPECT_EQ(get(kDta + 0x1A, 4), std::string("\x04\0\0\0", 4));
    EXPECT_EQ(get(kDta + 0x1E, 13), std::string("ONE.ZPF\0\0\0\0\0\0", 13));
    EXPECT_EQ(byte(kDta + 0x2B), 0xEE);  // nothing past the 43 bytes
    EXPECT_EQ(call(0x4F00).ax, pc::kDosErrorNoMoreFiles);

    EXPECT_EQ(call_name(0x4E00, "NODIR\\*.ZPF").ax, pc::kDosErrorPathNotFound);
    EXPECT_EQ(call_name(0x4E00, "B:*.ZPF").ax, pc::kDosErrorInvalidDrive);
}

TEST_F(DosFixture, InterleavedSearchesFollowTheirOwnTransferAreas) {
    for (const char* n : {"A.ZPF", "B.ZPF", "C.ZPF"}) make_file(n, "");
    call(0x1A00, 0, 0, 0x0800);
    call_name(0x4E00, "*.ZPF");
    call(0x1A00, 0, 0, 0x0900);
    call_name(0x4E00, "*.ZPF");
    call(0x4F00);
    // The second search has moved from A to B; the first still stands at A.
    EXPECT_EQ(get(0x0900 + 0x1E, 5), "B.ZPF");
    call(0x1A00, 0, 0, 0x0800);
    call(0x4F00);
    // With a single place shared by both searches this would be C.ZPF.
    EXPECT_EQ(get(0x0800 + 0x1E, 5), "B.ZPF");
    // A transfer area that holds no search finds nothing more.
    call(0x1A00, 0, 0, 0x0A00);
    EXPECT_EQ(call(0x4F00).ax, pc::kDosErrorNoMoreFiles);
}

TEST_F(DosFixture, FortyFilesAreAllFoundInNameOrder) {
    // Numbers from 100 on all have three digits, so name order and number order agree.
    for (int i = 0; i < 40; ++i) make_file("WS" + std::to_string(100 + i) + ".zpf", "");
    const std::vector<std::string> found = names(find_all(*this, "*.ZPF"));
    ASSERT_EQ(found.size(), 40u);
    EXPECT_EQ(found.front(), "WS100.ZPF");
    EXPECT_EQ(found.back(), "WS139.ZPF");
}

TEST(DosFreeSpace, FiguresFitSixteenBitsAndNeverWrapToSmall) {
    struct Case {
        uint64_t total, free;
        uint64_t free_bytes_at_least;  // AX x BX x CX
        uint64_t free_bytes_at_most;
    };
    const uint64_t k = 1024, mb = k * k, gb = k * mb;
    // Clusters may not exceed 32K, since 64K would read as 0 in 16 bits, and counts stop at FFFFh.
    // A terabyte free is thus reported as 32768 * 65535 = 2147450880 bytes, just under 2 GB.
    const Case cases[] = {
        {20 * mb, 40 * k, 40 * k - 512, 40 * k},  // small disk: exact to a sector
        {1 * gb, 70 * mb, 70 * mb - 16 * k, 70 * mb},
        {2 * k * gb, 1 * k * gb, 32 * k * 0xFFFF, 32 * k * 0xFFFF},  // capped, not wrapped
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const pc::DiskSpace s = pc::disk_space_of(c.total, c.free);
        const uint64_t free_bytes = uint64_t(s.sectors_per_cluster) * s.free_clusters * s.bytes_per_sector;
        EXPECT_GE(free_bytes, c.free_bytes_at_least) << c.total;
        EXPECT_LE(free_bytes, c.free_bytes_at_most) << c.total;
        // What a 16-bit caller computes: cluster bytes in 16 bits times free clusters.
        EXPECT_NE(uint16_t(s.sectors_per_cluster * s.bytes_per_sector), 0) << c.total;
        // More free clusters than clusters would give a caller a negative used space.
        EXPECT_LE(s.free_clusters, s.clusters);
    }
}

TEST_F(DosFixture, FreeSpaceOfTheCurrentDrive) {
    // DL selects the drive: 0 is the current one, 1 is A: and 3 is C:.
    const pc::Regs r = call(0x3600, 0, 0, 0);
    EXPECT_EQ(r.cx, 512);
    EXPECT_GE(r.ax, 1);
    EXPECT_LE(r.ax, 64);
    EXPECT_EQ(call(0x3600, 0, 0, 3).cx, 512);
    // An invalid drive is told by FFFFh in AX, a value no real cluster size takes.
    EXPECT_EQ(call(0x3600, 0, 0, 1).ax, 0xFFFF);  // A:

    // A current directory removed meanwhile has no room, and says so in figures that fit.
    make_dir("GONE");
    call_name(0x3B00, "GONE");
    std::filesystem::remove(host("GONE"));
    // CX goes in as AAAAh, so the 512 checked below must have been written by the call.
    const pc::Regs gone = call(0x3600, 0, 0xAAAA, 0);
    EXPECT_EQ(gone.bx, 0);
    EXPECT_EQ(gone.cx, 512);
}

}  // namespace
