// The file list of page 0 and its free-space readout.

#include <string>

#include "page0_fixture.h"
#include "shared/config_block.h"
#include "workspace/directory_list.h"
#include "workspace/page0_variables.h"

namespace zun::test {
namespace {

// Creates small files in the work directory, lists them and reads the result back from page 0.
// Names fill slots downwards, four to a column, and the free-space readout takes the slot after
// the last name. Replacing DOS function 36h makes that readout independent of the host disk.
class DirectoryList : public Page0Test {
protected:
    void touch(const std::string& file) { write_file(work() / file, {1, 2, 3}); }
    // The emulated DOS answers 36h with these figures.
    void free_space(uint16_t sectors_per_cluster, uint16_t free_clusters, uint16_t bytes_per_sector) {
        // The figures are captured by value because the handler runs after this method has
        // returned.
        program.machine.dos().set_function(0x36, [=](pc::Regs& r) {
            r.ax = sectors_per_cluster;
            r.bx = free_clusters;
            r.cx = bytes_per_sector;
            r.dx = 0xFFFF;
        });
    }
    // Columns are nine cells apart: slot 5 is at row 19, column 15.
    std::string slot_text(int slot, int length) { return text_at(18 + slot % 4, 6 + 9 * (slot / 4), length); }
};

TEST_F(DirectoryList, NamesInSlotsWithTheReadoutAfterTheLast) {
    touch("beta.zpf");
    touch("ALPHA.ZPF");
    touch("longname.zpf");
    touch("notes.txt");
    touch("too_long_name.zpf");  // no 8.3 name: DOS never finds it
    list_directory(program);
    // The explicit length keeps the zero bytes in the string; cells behind a short name hold 0,
    // not spaces.
    EXPECT_EQ(slot_text(0, 8), std::string("ALPHA\0\0\0", 8));
    EXPECT_EQ(slot_text(1, 4), "BETA");
    EXPECT_EQ(slot_text(2, 8), "LONGNAME");
    EXPECT_EQ(slot_text(3, 1), "[");
    EXPECT_EQ(attr_at(18, 6), 0x06);
    EXPECT_EQ(attr_at(21, 6), 0x08);
    EXPECT_EQ(attr_at(21, 6 + 4), 0x08);
    EXPECT_EQ(text_at(21, 6 + 4, 1), "]");
    EXPECT_EQ(slot_text(4, 1), std::string(1, '\0'));
}

TEST_F(DirectoryList, FortyFilesListThirtyOneAndTheReadoutInTheLastSlot) {
    // Starting at 100 keeps the numbers at three digits, so name order equals creation order and
    // slot 30 holds F130.
    for (int i = 0; i < 40; ++i) touch("f" + std::to_string(100 + i) + ".zpf");
    free_space(8, 1000, 512);
    list_directory(program);
    EXPECT_EQ(slot_text(0, 4), "F100");
    EXPECT_EQ(slot_text(30, 4), "F130");
    // Slot 31 is at row 21, column 69. 8 * 1000 * 512 = 4096000 bytes are 62.5 units of 64 KB,
    // rounded down to 62.
    EXPECT_EQ(text_at(21, 69, 5), "[062]");
}

TEST_F(DirectoryList, ReadoutIsInSlotZeroOfADirectoryWithoutWorkSpaces) {
    std::filesystem::create_directory(work() / "empty");
    for (int i = 0; i < 10; ++i) touch("s" + std::to_string(i) + ".zpf");
    list_directory(program);
    EXPECT_EQ(slot_text(9, 2), "S9");
    type("..\\work\\empty\r");
    click(16, 50);
    EXPECT_EQ(slot_text(0, 5).substr(0, 1), "[");
    // Slot 1 held a name in the previous listing, so zeros here show that old entries are wiped.
    EXPECT_EQ(slot_text(1, 2), std::string(2, '\0'));
}

struct SpaceCase {
    uint16_t sectors_per_cluster, free_clusters, bytes_per_sector;
    const char* shown;
    uint8_t units;
};

// A unit is 65536 bytes: 8 * 4000 * 512 gives exactly 250. Above the cap the readout shows 999
// while free_units stays at 255, the largest uint8_t.
TEST_F(DirectoryList, FreeSpaceInWhole64KUnitsCapped) {
    // clang-format off
    const SpaceCase cases[] = {
        {8, 17920, 512, "999", 255},      // 70 MB
        {8, 10, 512, "000", 0},           // 40 KB
        {8, 32, 512, "002", 2},           // 128 KB
        {64, 0xFFFF, 512, "999", 255},    // 32 KB clusters: a product that needs more than 16 bits
        {128, 100, 512, "100", 100},      // 64 KB clusters, which 16 bits would make nothing
        {8, 4000, 512, "250", 250},
    };
    // clang-format on
    for (const SpaceCase& c : cases) {
        free_space(c.sectors_per_cluster, c.free_clusters, c.bytes_per_sector);
        list_directory(program);
        // No files exist, so the readout is in slot 0, its digits following the bracket in column
        // 6.
        EXPECT_EQ(text_at(18, 7, 3), c.shown) << c.free_clusters;
        EXPECT_EQ(free_units(program), c.units) << c.free_clusters;
    }
}

// A work space can poke the pattern, even past its six bytes into the info name. Only a
// plain 8.3 pattern that ends within its field lists names; any other lists nothing, and
// the readout stands in slot 0.
TEST_F(DirectoryList, OnlyAPlainPatternWithinItsFieldLists) {
    touch("alpha.zpf");
    touch("notes.txt");
    write_file(dir / "outside.zpf", {1});
    std::filesystem::create_directory(work() / "sub");
    touch("sub/inner.zpf");
    struct Case {
        const char* pattern;
        const char* first_slot;
    };
    // clang-format off
    const Case cases[] = {
        {"..\\*.*", "["},  {"SUB\\*.*", "["}, {"sub/*.*", "["},   {"C:*.*", "["},  {"\\*.*", "["},
        {"*.ZPFX", "["},   {"*.*", "ALPHA"},  {"*.TXT", "NOTES"}, {"A*", "["},     {"*.zpf", "ALPHA"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string pattern = c.pattern;
        for (size_t i = 0; i <= pattern.size(); ++i)
            program.ds.set_u8(uint16_t(kConfigBlock + cfg_list_pattern + i),
                              i < pattern.size() ? uint8_t(pattern[i]) : 0);
        list_directory(program);
        EXPECT_EQ(slot_text(0, int(std::string(c.first_slot).size())), c.first_slot) << pattern;
    }
}

// The temporary files of the saves, left by a crash, are never listed.
TEST_F(DirectoryList, TheTemporaryNamesAreNotListed) {
    touch("zunsave$.zpf");
    touch("ZUNBACK$.ZPF");
    touch("song.zpf");
    list_directory(program);
    EXPECT_EQ(slot_text(0, 4), "SONG");
    EXPECT_EQ(slot_text(1, 1), "[");
}

}  // namespace
}  // namespace zun::test
