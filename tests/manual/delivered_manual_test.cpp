// The zun.inf that the build delivers: whole screens whose menus lead to screens that exist,
// shown by the program's HELP viewer on an emulated PC, screen 0 first and then each
// screen picked in the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/palette_screen.h"
#include "manual/manual_screen.h"
#include "modules/module_types.h"
#include "support/help_viewer_fixture.h"

namespace zun::test {
namespace {

// Reads the file anew on each call; a path that cannot be read is caught by the emptiness checks
// in the tests.
Bytes delivered_manual() { return read_file(ZUN_INF_FILE); }

// Copies the half-open byte range of screen n, counted from 0. The iterators are not checked, so n
// must stay below the file size divided by kHelpScreenSize.
Bytes screen_of(const Bytes& file, size_t n) {
    return {file.begin() + long(n * kHelpScreenSize), file.begin() + long((n + 1) * kHelpScreenSize)};
}

// Takes only the character byte of each cell and skips its attribute, so rows that differ in
// colour alone compare equal.
std::string menu_row(const Bytes& screen, int row) {
    std::string s;
    for (int c = kHelpMenuColumn; c < 80; ++c) s.push_back(char(screen[cell_offset(row, c)]));
    return s;
}

TEST(DeliveredManual, WholeScreensWhoseMenuRowsLeadToScreensThatExist) {
    const Bytes file = delivered_manual();
    ASSERT_FALSE(file.empty()) << ZUN_INF_FILE;
    // A fatal check, because screen_of and the loops below rely on whole screens.
    ASSERT_EQ(file.size() % kHelpScreenSize, 0u);
    const size_t screens = file.size() / kHelpScreenSize;
    ASSERT_LE(screens, size_t(kHelpMenuRows));

    const std::string blank(80 - kHelpMenuColumn, ' ');
    const Bytes first = screen_of(file, 0);
    for (size_t n = 0; n < screens; ++n) {
        SCOPED_TRACE(n);
        const Bytes s = screen_of(file, n);
        for (int r = 0; r < 25; ++r) {
            EXPECT_EQ(menu_row(s, r), menu_row(first, r)) << "every screen has the same menu";
            if (size_t(r) < screens)
                EXPECT_NE(menu_row(s, r), blank) << "row " << r << " names its screen";
            else
                EXPECT_EQ(menu_row(s, r), blank) << "row " << r << " leads to no screen";
            // Bit 3 of a text-mode attribute is the bright foreground. It must be set on row n of
            // screen n and clear on the other 24 rows, so the lit row tells the reader which
            // screen is showing.
            const bool lit = s[cell_offset(r, kHelpMenuColumn) + 1u] & 0x08;
            EXPECT_EQ(lit, size_t(r) == n);
        }
    }
}

// The text of every row of every screen.
std::vector<std::string> all_rows(const Bytes& file) {
    std::vector<std::string> rows;
    // A row is 160 bytes: 80 cells of a character followed by its attribute. The bound drops an
    // incomplete last row instead of reading past the end.
    for (size_t i = 0; i + 160 <= file.size(); i += 160) {
        std::string row;
        for (size_t c = 0; c < 160; c += 2) row.push_back(char(file[i + c]));
        rows.push_back(row);
    }
    return rows;
}

// Each palette entry is listed as its glyph, a blank and its name; each box is named in a
// screen's title.
TEST(DeliveredManual, ListsEveryModuleOfThePaletteByGlyphAndNameAndNamesEveryBox) {
    const std::vector<std::string> rows = all_rows(delivered_manual());
    ASSERT_FALSE(rows.empty());
    int listed = 0;
    for (const PaletteBox& box : palette_boxes()) {
        SCOPED_TRACE(std::string(box.title));
        bool titled = false;
        // Only the top row of each 25-row screen is searched, since that is where the title
        // stands.
        for (size_t r = 0; r < rows.size(); r += 25)
            titled |= rows[r].find(" " + std::string(box.title)) != std::string::npos;
        EXPECT_TRUE(titled);
        for (const auto& entries : box.rows)
            for (const PaletteEntry e : entries) {
                // Code 0 marks a palette position without a module.
                if (e.code == 0) continue;
                const std::string name = module_type(entry_of_code(e.code))->name;
                // The blank after the name keeps a short name from matching the start of a longer
                // one.
                const std::string listing = std::string(1, char(e.code)) + " " + name + " ";
                bool found = false;
                for (const std::string& row : rows) found |= row.find(listing) != std::string::npos;
                EXPECT_TRUE(found) << name;
                listed += found;
            }
    }
    // Each entry found adds one, so this also fails if the palette holds fewer or more entries
    // than there are module types.
    EXPECT_EQ(listed, kModuleTypeCount);
}

class DeliveredManualInHelp : public HelpViewer {};

TEST_F(DeliveredManualInHelp, HelpShowsScreen0ThenEachScreenPickedInTheMenu) {
    const Bytes file = delivered_manual();
    const size_t screens = file.size() / kHelpScreenSize;
    ASSERT_GE(screens, 2u);
    write_file(work() / "zun.inf", file);
    const Bytes before = page0_bytes();
    // Queues the clicks from the last menu row up to row 0; testing before the decrement keeps the
    // unsigned r from wrapping. The r % 9 moves each click to another column, so the whole width
    // of the menu has to respond.
    for (size_t r = screens; r-- > 0;) script_click(uint8_t(kHelpMenuColumn + r % 9), uint8_t(r));
    script_click(10, 10);  // the text of the screen: back to page 0
    run_help();

    // The opening screen plus one for each menu click; the closing click shows nothing new.
    ASSERT_EQ(shown_screens.size(), screens + 1);
    EXPECT_TRUE(shown_screens[0] == screen_of(file, 0));
    for (size_t i = 1; i <= screens; ++i) {
        SCOPED_TRACE(i);
        // The picks ran backwards: with 3 screens the viewer shows 0, then 2, 1, 0.
        EXPECT_TRUE(shown_screens[i] == screen_of(file, screens - i));
    }
    EXPECT_TRUE(page0_bytes() == before);
    expect_left();
}

}  // namespace
}  // namespace zun::test
