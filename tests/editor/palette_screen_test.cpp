/*
 * Checks the built-in palette screen, a constant array of character and attribute bytes, against
 * the module type table and the table of palette boxes. One test collects the glyphs from the
 * screen cells alone and then compares them with both tables, so that neither can hold an entry
 * the other lacks. The remaining tests compare the box table with expected names and frame
 * characters, and the screen with fixed cells and texts. No program is started, and the tests
 * share no changing state.
 */
#include "editor/palette_screen.h"

#include <map>
#include <set>
#include <string>

#include "modules/help_texts.h"
#include "modules/module_types.h"
#include "support/editor_fixture.h"

namespace zun::test {
namespace {

// Each cell is two bytes, the character first and its attribute right after it, with rows and
// columns counted from 0.
uint8_t ch_at(int row, int column) { return palette_screen()[cell_offset(row, column)]; }
uint8_t attr_at(int row, int column) { return palette_screen()[cell_offset(row, column) + 1u]; }

struct Place {
    int row, column;
};

// Every glyph cell of the screen: character with attribute 07h followed by a count character.
std::map<uint8_t, std::vector<Place>> glyph_places() {
    std::map<uint8_t, std::vector<Place>> places;
    // Columns stop at 78 because a glyph is known by the count cell to its right, which column 79
    // does not have.
    for (int row = 0; row < 25; ++row)
        for (int c = 0; c < 79; ++c)
            if (attr_at(row, c) == 0x07 && attr_at(row, c + 1) == 0x07 &&
                (ch_at(row, c + 1) == '0' || ch_at(row, c + 1) == '$'))
                places[ch_at(row, c)].push_back({row, c});
    return places;
}

TEST(PaletteScreen, HoldsEachModuleGlyphExactlyOnceAtItsPlace) {
    const auto places = glyph_places();
    // An equal count, together with each type being found below, leaves no room for a stray glyph
    // on the screen.
    EXPECT_EQ(places.size(), size_t(kModuleTypeCount));
    for (const ModuleType& type : module_types()) {
        const auto it = places.find(type.code);
        // This has to stop the test, since the iterator is dereferenced on the next line.
        ASSERT_NE(it, places.end()) << type.name;
        EXPECT_EQ(it->second.size(), 1u) << type.name;
    }
    // And at the places of the boxes: box k of band b, entry j at first column + 1 + 3j.
    int entries = 0;
    for (int box = 0; box < kPaletteBoxes; ++box) {
        const PaletteBox& b = palette_boxes()[size_t(box)];
        // Boxes are numbered along a band, seven to each: box 18 is in band 2 with k = 4.
        const int band = box / 7, k = box % 7;
        for (int r = 0; r < kPaletteBoxRows; ++r)
            for (int j = 0; j < palette_box_entries(k); ++j) {
                const uint8_t code = b.rows[size_t(r)][size_t(j)].code;
                // An entry takes three cells, frame character, glyph and count, hence the step of
                // 3; the glyph is the middle one, hence the 1 before it.
                const int row = palette_title_row(band) + 1 + r, col = palette_box_column(k) + 1 + 3 * j;
                EXPECT_EQ(ch_at(row, col), code) << b.title << " " << r << "," << j;
                // Code 0 marks an empty place, whose glyph cell must be blank in attribute too. It
                // has no entry in places, so the lookup below would throw for it.
                if (code == 0) {
                    EXPECT_EQ(attr_at(row, col), 0);
                    continue;
                }
                ++entries;
                const auto& at = places.at(code);
                EXPECT_EQ(at[0].row, row);
                EXPECT_EQ(at[0].column, col);
                EXPECT_EQ(attr_at(row, col - 1), 0x06);
                EXPECT_EQ(ch_at(row, col + 1), b.title == "SYSTEM" ? '$' : '0');
            }
    }
    // The boxes must name as many entries as there are types; a type left out or listed twice
    // would change the sum.
    EXPECT_EQ(entries, kModuleTypeCount);
}

TEST(PaletteScreen, BoxesHoldTheNamedTypes) {
    // A few boxes by name, read through the library's table, envm's two codes included.
    auto names = [](int box) {
        std::string s;
        for (const auto& row : palette_boxes()[size_t(box)].rows)
            for (const PaletteEntry& e : row) {
                // The lookup also runs for code 0, but its result is used only when the code is
                // not 0.
                const ModuleType* t = module_type(entry_of_code(e.code));
                s += e.code == 0 ? "-" : t->name;
                s += " ";
            }
        return s;
    };
    // Names come row by row, four places to a row, with a dash for an empty place. In box 15 the
    // two envm entries therefore open the third row.
    EXPECT_EQ(names(0), "pswch pswcho xpseq - wseq xseq yseq zseq passt passq bitsp bitsq ");
    EXPECT_EQ(names(6), "noteo noteo2 chanl chanz patcho ctrlo sxput chans progin ctrlin sxget sysxo ");
    EXPECT_EQ(names(15), "variz variy slew - variv varix xslew - envm envm filter - ");
    EXPECT_EQ(names(18), "alpha stopo - - bopo tstmob - - xkbd mpuins mapo - ");
    EXPECT_EQ(names(20), "cgen cmak cstor - cplay cplai bassd - rwalk trand ratio - ");
    // Both codes carry the name envm, so the string above cannot tell their order; the codes do.
    EXPECT_EQ(palette_boxes()[15].rows[2][0].code, 0x6D);
    EXPECT_EQ(palette_boxes()[15].rows[2][1].code, 0x6E);
    EXPECT_EQ(palette_boxes()[10].title, "TEST");
}

TEST(PaletteScreen, FrameCharactersOfTheEntries) {
    const std::set<std::string> red = {"bitsp",  "bitsq",  "rythm0", "rythm1", "rythm2", "rythm3", "zerop",
                                       "equal",  "nequal", "great",  "lessp",  "rangep", "truep",  "randp",
                                       "ddithr", "envm",   "plusn",  "deltat", "slope",  "stikya", "stikyb",
                                       "stikyc", "stopo",  "tstmob", "mpuins"};
    const std::set<std::string> red_boxes = {"CLOCK", "TRIGGER", "ONESHOT"};
    const std::set<std::string> midi = {"noteo", "noteo2", "chanl", "chanz", "chans"};
    for (const PaletteBox& b : palette_boxes())
        for (const auto& row : b.rows)
            for (const PaletteEntry& e : row) {
                // Empty places have no module type to take a name from.
                if (e.code == 0) continue;
                const std::string name = module_type(entry_of_code(e.code))->name;
                // The order of the choice matters: a name in the midi set gets 0x07 before the red
                // sets are asked, and whatever is in none of them gets a colon. These values are
                // characters; the attribute of the frame cells is 0x06 throughout, as checked
                // above.
                const uint8_t want = midi.count(name)                                           ? 0x07
                                     : red.count(name) || red_boxes.count(std::string(b.title)) ? 0x04
                                                                                                : ':';
                EXPECT_EQ(e.frame, want) << name;
            }
}

TEST(PaletteScreen, FramesCommandRowAndStatusLine) {
    // A sample of cells: corners, crossings and edges of the frames, some title letters, and the
    // first and last cells of the text fields.
    struct Expect {
        int row, column;
        uint8_t ch, attr;
    };
    // clang-format off
    const Expect cells[] = {
        {0, 0, 0, 0}, {12, 2, 0, 0},
        {0, 3, 0xC9, 1}, {0, 4, 0xCD, 1}, {0, 16, 0xD1, 1}, {0, 66, 0xD1, 1}, {0, 79, 0xBB, 1},
        {1, 3, 0xBA, 1}, {1, 4, 'S', 3}, {1, 16, 0xB3, 1}, {1, 17, 'C', 3}, {3, 46, 0xB3, 1}, {4, 79, 0xBA, 1},
        {5, 3, 0xC7, 1}, {5, 5, 0xC4, 1}, {5, 26, 0xC5, 1}, {10, 79, 0xB6, 1}, {11, 67, 'P', 3},
        {15, 3, 0xCC, 1}, {15, 8, 0xD1, 1}, {15, 16, 0xCF, 1}, {15, 43, 0xD1, 1}, {15, 79, 0xB9, 1},
        {16, 3, 0xBA, 1}, {16, 8, 0xB3, 1}, {16, 34, '>', 3}, {16, 35, ' ', 7}, {16, 42, ' ', 7},
        {16, 43, 0xB3, 1}, {16, 44, ' ', 3}, {16, 78, ' ', 3},
        {17, 3, 0xCC, 1}, {17, 33, 0xCF, 1}, {17, 79, 0xB9, 1},
        {18, 4, ' ', 6}, {21, 78, ' ', 6}, {21, 79, 0xBA, 1},
        {22, 3, 0xCC, 1}, {22, 73, 0xD1, 1}, {22, 79, 0xB9, 1},
        {23, 4, ' ', 5}, {23, 72, ' ', 5}, {23, 73, 0xB3, 1}, {23, 74, '0', 3}, {23, 76, ':', 3},
        {24, 3, 0xC8, 1}, {24, 73, 0xCF, 1}, {24, 79, 0xBC, 1},
    };
    // clang-format on
    for (const Expect& e : cells) {
        EXPECT_EQ(ch_at(e.row, e.column), e.ch) << e.row << "," << e.column;
        EXPECT_EQ(attr_at(e.row, e.column), e.attr) << e.row << "," << e.column;
    }
    std::string commands, status;
    // Six labels of four characters and five separators make 29 cells, columns 4 to 32.
    for (int c = 4; c <= 32; ++c) commands.push_back(char(ch_at(16, c)));
    for (int c = 7; c < 7 + int(kProductLine.size()); ++c) status.push_back(char(ch_at(23, c)));
    // The literal is split after each separator because a hex escape takes in all hex digits that
    // follow; the E of EXIT or the A of A->B would otherwise become part of it.
    EXPECT_EQ(commands,
              "QUIT\xB3"
              "EXIT\xB3"
              "A->B\xB3"
              "HELP\xB3"
              "ZAP!\xB3"
              "SAVE");
    EXPECT_EQ(status, kProductLine);
    // Finding the prefix at position 0, the only place rfind may look here, means that the line
    // starts with it.
    EXPECT_EQ(status.rfind("ZUN the Zunthesis, ", 0), 0u);
    // The text begins in column 7 and must end before the divider in column 73, which allows 66
    // characters.
    EXPECT_LE(7 + kProductLine.size(), 73u);
    // Labels start every five columns, so 9, 14, 19, 24 and 29 are the first letters of EXIT,
    // A->B, HELP, ZAP! and SAVE, each with its own colour.
    EXPECT_EQ(attr_at(16, 9), 0x05);
    EXPECT_EQ(attr_at(16, 14), 0x06);
    EXPECT_EQ(attr_at(16, 19), 0x02);
    EXPECT_EQ(attr_at(16, 24), 0x04);
    EXPECT_EQ(attr_at(16, 29), 0x01);
}

}  // namespace
}  // namespace zun::test
