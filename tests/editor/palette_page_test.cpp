#include "editor/palette_page.h"

#include <optional>
#include <string>
#include <vector>

#include "editor/palette_screen.h"
#include "modules/module_types.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

// DOS file services for "tutor.scr" as a test double: the file's bytes, or a refused open,
// or a failing read.
class PalettePageTest : public EditorTest {
protected:
    // The handlers look at file and read_fails when they are called, so a test can set both after
    // construction.
    PalettePageTest() {
        pc::Dos& dos = program.machine.dos();
        dos.set_function(0x3D, [this](pc::Regs& r) {
            opened_name = read_name(r.ds, r.dx);
            // An empty optional stands for a missing file: code 2 is the DOS "file not found"
            // error.
            if (!file) return fail(r, 2);
            r.ax = 5;
        });
        dos.set_function(0x3F, [this](pc::Regs& r) {
            if (read_fails) return fail(r, 5);
            // Like DOS, the read returns the smaller of the request and the file size in AX, so a
            // 100-byte file gives 100. No file position is kept: another read would deliver the
            // same bytes from the start.
            const uint16_t n = uint16_t(std::min<size_t>(r.cx, file->size()));
            pc::Segment(program.machine.memory(), r.ds).write_bytes(r.dx, file->data(), n);
            r.ax = n;
        });
        dos.set_function(0x3E, [this](pc::Regs& r) { closed.push_back(r.bx); });
        ConfigBlock(program.ds).set_tutor_screen(1);
    }
    // DOS file functions report an error by a set carry flag with the code in AX.
    static void fail(pc::Regs& r, uint16_t code) {
        r.ax = code;
        r.set_carry(true);
    }
    // Collects the zero-terminated name that function 3Dh gets at DS:DX.
    std::string read_name(uint16_t seg, uint16_t off) {
        std::string name;
        const pc::Segment at(program.machine.memory(), seg);
        for (uint16_t i = off; at.u8(i) != 0; ++i) name.push_back(char(at.u8(i)));
        return name;
    }
    // Compares every byte of the page, so a wrong attribute counts as much as a wrong character.
    bool page0_is_palette() {
        std::vector<uint8_t> bytes(pc::kTextCellBytes);
        pc::Segment(program.machine.memory(), page_segment(0))
            .read_bytes(0, bytes.data(), pc::kTextCellBytes);
        return std::equal(bytes.begin(), bytes.end(), palette_screen().begin());
    }

    std::optional<std::vector<uint8_t>> file;
    bool read_fails = false;
    std::string opened_name;
    std::vector<uint16_t> closed;
};

TEST_F(PalettePageTest, BuiltInScreenUnlessTheConfigurationAsks) {
    // 0xFE is nonzero but has bit 0 clear, and the file must still not be opened.
    ConfigBlock(program.ds).set_tutor_screen(0xFE);
    file = std::vector<uint8_t>(pc::kTextCellBytes, 0x41);
    load_palette_page(program);
    EXPECT_TRUE(page0_is_palette());
    EXPECT_TRUE(opened_name.empty());
}

TEST_F(PalettePageTest, TutorScreenReplacesTheBuiltInOne) {
    file = std::vector<uint8_t>(pc::kTextCellBytes);
    // Neighbouring bytes differ by 7, so a page loaded one byte or one cell off would show. The
    // attribute of row 0, column 1 is byte 3 and must be 21.
    for (size_t i = 0; i < file->size(); ++i) (*file)[i] = uint8_t(i * 7);
    load_palette_page(program);
    EXPECT_EQ(opened_name, "tutor.scr");
    EXPECT_EQ(closed, std::vector<uint16_t>{5});
    EXPECT_EQ(page(0).ch(cell_offset(24, 79)), uint8_t(cell_offset(24, 79) * 7));
    EXPECT_EQ(page(0).attr(cell_offset(0, 1)), uint8_t((cell_offset(0, 1) + 1) * 7));
}

TEST_F(PalettePageTest, ShortFileFillsOnlyTheStart) {
    file = std::vector<uint8_t>(100, 0x41);
    load_palette_page(program);
    // 100 bytes are 50 cells: offset 98 is the last character from the file, offset 100 the first
    // cell beyond it.
    EXPECT_EQ(page(0).ch(98), 0x41);
    EXPECT_EQ(page(0).ch(100), 0);
    EXPECT_EQ(page(0).attr(cell_offset(24, 79)), 0);
}

TEST_F(PalettePageTest, MissingOrUnreadableFileGivesTheBuiltInScreen) {
    load_palette_page(program);  // no file
    EXPECT_EQ(opened_name, "tutor.scr");
    EXPECT_TRUE(page0_is_palette());
    EXPECT_TRUE(closed.empty());

    // Damages the built-in screen left by the first load, so the next comparison proves that it
    // was written again.
    page(0).set_cell(0, 'x', 1);
    file = std::vector<uint8_t>(pc::kTextCellBytes, 0x41);
    read_fails = true;
    load_palette_page(program);  // opens, cannot be read: no exit, nothing reported
    EXPECT_TRUE(page0_is_palette());
    // The handle is closed exactly once although the read failed.
    EXPECT_EQ(closed, std::vector<uint16_t>{5});
}

TEST_F(PalettePageTest, WithoutDosFileServicesTheBuiltInScreenIsUsed) {
    for (uint8_t f : std::initializer_list<uint8_t>{uint8_t(0x3D), uint8_t(0x3F), uint8_t(0x3E)})
        program.machine.dos().set_function(f, nullptr);
    load_palette_page(program);
    EXPECT_TRUE(page0_is_palette());
}

TEST_F(PalettePageTest, ScanRecordsEveryTypesPalettePosition) {
    ConfigBlock(program.ds).set_tutor_screen(0);
    load_palette_page(program);
    scan_palette_positions(program);
    for (const ModuleType& type : module_types()) {
        // The word at template + 2 holds the cell left of the glyph. The glyph is therefore 2
        // bytes after it and the count character 4 bytes after it.
        const uint16_t position = program.ds.u16(uint16_t(template_of(type.code) + 2));
        EXPECT_EQ(page(0).ch(uint16_t(position + 2)), type.code) << type.name;
        EXPECT_EQ(page(0).attr(uint16_t(position + 2)), 0x07) << type.name;
        const uint8_t count = page(0).ch(uint16_t(position + 4));
        EXPECT_EQ(count, type.single ? '$' : '0') << type.name;
    }
    // A tutor screen may put an entry elsewhere; a count character is never taken for a glyph.
    page(0).set_cell(cell_offset(20, 10), 0x2B, 0x07);
    page(0).set_cell(cell_offset(20, 11), '0', 0x07);
    // The same character in attribute 0x06 must not become the entry. The expected position is
    // column 9 of row 20, one cell left of the glyph in column 10.
    page(0).set_cell(cell_offset(12, 5), 0x2B, 0x06);
    scan_palette_positions(program);
    EXPECT_EQ(program.ds.u16(uint16_t(template_of(0x2B) + 2)), cell_offset(20, 9));
    EXPECT_EQ(program.ds.u16(uint16_t(template_of('0') + 2)),
              program.ds.u16(uint16_t(library.template_offset[0] + 2)));
}

TEST_F(PalettePageTest, CarryTemplateRoomLiesAfterTheModuleTemplates) {
    EXPECT_LE(library.templates_end, uint32_t(kCarryTemplate));
    // The room is 4 bytes and 25 * 3 cells of two bytes, 154 bytes in all, and must end before the
    // editor strings begin.
    EXPECT_LE(uint32_t(kCarryTemplate) + 4 + 25 * 3 * 2, uint32_t(kEditorStrings));
}

}  // namespace
}  // namespace zun::test
