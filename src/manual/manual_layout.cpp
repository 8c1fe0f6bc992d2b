/*
 * Turns parsed screens into one block of bytes, a fixed-size image of character and attribute
 * pairs for each screen. build_manual checks the number of screens, expands the contents lists,
 * and only then draws, because the expansion changes the bodies that are drawn. Every image
 * repeats the menu of all screens, so each one depends on the whole list and not just on its own
 * screen. The drawing code checks no bounds: it relies on the widths the source parser enforces
 * and on the row count checked again here.
 */
#include "manual/manual_layout.h"

#include <optional>
#include <string>
#include <string_view>

#include "editor/palette_screen.h"
#include "screen/cell_attributes.h"
#include "shared/screen_text.h"

namespace zun::manual {

namespace {

// Code page 437 frame characters, as page 0 draws its frame.
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xBA, kBlank = ' ';

constexpr uint8_t kTextAttr = kAttrGlyph;
constexpr uint8_t kSymbolAttr = kAttrGlyph | kAttrHighlight;
constexpr uint8_t kMenuAttr = kPage0FileListAttr;

constexpr std::string_view kLeaveHint = "Click a topic at the right to read it, anywhere else to return";
constexpr int kLastRow = pc::kTextRows - 1;
constexpr int kEdgeTextColumn = 3;  // titles and hints in the frame's edges
// The hint fills columns 3-64 and its closing blank column 65, so 3 + 62 + 1 = 66 stays clear of
// the corner at column 70. A longer hint fails here instead of overwriting the corner.
static_assert(kEdgeTextColumn + int(kLeaveHint.size()) + 1 < kFrameRightColumn);
static_assert(kEdgeTextColumn + kTitleWidth + 1 < kFrameRightColumn);
static_assert(kBodyFirstColumn + kBodyColumns < kFrameRightColumn);

uint8_t run_attr(RunStyle style) {
    switch (style) {
    case RunStyle::heading: return kPage0TitleAttr;
    case RunStyle::symbol: return kSymbolAttr;
    case RunStyle::text: break;
    }
    return kTextAttr;
}

// A view of one screen's image, which the caller owns and must keep at full size while drawing.
class ScreenCells {
public:
    explicit ScreenCells(uint8_t* cells) : cells_(cells) {}

    void put(int row, int column, uint8_t ch, uint8_t attr) const {
        uint8_t* cell = cells_ + cell_offset(row, column);
        cell[0] = ch;
        cell[1] = attr;
    }
    void text(int row, int column, std::string_view s, uint8_t attr) const {
        for (size_t i = 0; i < s.size(); ++i) put(row, column + int(i), uint8_t(s[i]), attr);
    }
    // A frame edge with a text in it, framed by one blank on either side.
    void edge(int row, uint8_t left, uint8_t right, std::string_view s, uint8_t attr) const {
        put(row, 0, left, kPage0FrameAttr);
        for (int c = 1; c < kFrameRightColumn; ++c) put(row, c, kHorizontal, kPage0FrameAttr);
        put(row, kFrameRightColumn, right, kPage0FrameAttr);
        // Starts one column early so that the leading blank, like the trailing one, overwrites the
        // line just drawn; the text must therefore come last.
        text(row, kEdgeTextColumn - 1, std::string(" ").append(s) + " ", attr);
    }

private:
    uint8_t* cells_;
};

void draw_body(const ScreenCells& cells, const ManualScreen& screen) {
    for (int row = 1; row < kLastRow; ++row) {
        cells.put(row, 0, kVertical, kPage0FrameAttr);
        cells.put(row, kFrameRightColumn, kVertical, kPage0FrameAttr);
        if (size_t(row - 1) >= screen.body.size()) continue;
        int column = kBodyFirstColumn;
        for (const TextRun& run : screen.body[size_t(row - 1)]) {
            cells.text(row, column, run.chars, run_attr(run.style));
            column += int(run.chars.size());
        }
    }
}

void draw_menu(const ScreenCells& cells, const std::vector<ManualScreen>& screens, size_t shown) {
    for (size_t r = 0; r < screens.size(); ++r) {
        const uint8_t attr = r == shown ? uint8_t(kMenuAttr | kAttrHighlight) : kMenuAttr;
        // The whole row is filled first, so that the highlight also covers the cells after a short
        // label.
        for (int c = kHelpMenuColumn; c < pc::kTextColumns; ++c) cells.put(int(r), c, kBlank, attr);
        cells.text(int(r), kMenuLabelColumn, screens[r].menu, attr);
    }
}

void draw_screen(uint8_t* image, const std::vector<ManualScreen>& screens, size_t shown) {
    const ScreenCells cells(image);
    // The later steps write only some of the cells, so each one gets a blank and an attribute
    // first.
    for (int row = 0; row <= kLastRow; ++row)
        for (int c = 0; c < pc::kTextColumns; ++c) cells.put(row, c, kBlank, kTextAttr);
    cells.edge(0, kTopLeft, kTopRight, screens[shown].title, kPage0TitleAttr);
    draw_body(cells, screens[shown]);
    cells.edge(kLastRow, kBottomLeft, kBottomRight, kLeaveHint, kPage0StatusAttr);
    draw_menu(cells, screens, shown);
}

// "  Label     Title" for every screen but the one that holds the list.
std::vector<TextLine> contents_lines(const std::vector<ManualScreen>& screens, size_t holder) {
    std::vector<TextLine> lines;
    for (size_t i = 0; i < screens.size(); ++i) {
        if (i == holder) continue;
        std::string label = "  " + screens[i].menu;
        // Pads the label to 2 + 8 + 2 = 12 columns so that the titles line up; with a title of 55
        // that makes 67, exactly a body row.
        label.resize(size_t(2 + kMenuLabelWidth + 2), ' ');
        lines.push_back({{RunStyle::heading, label}, {RunStyle::text, screens[i].title}});
    }
    return lines;
}

std::optional<ManualError> expand_contents(std::vector<ManualScreen>& screens) {
    for (size_t i = 0; i < screens.size(); ++i) {
        ManualScreen& s = screens[i];
        if (s.contents_row < 0) continue;
        const std::vector<TextLine> list = contents_lines(screens, i);
        const auto at = s.body.begin() + s.contents_row;
        // Erasing the placeholder yields the position after it, where the list goes in. A body of
        // 20 lines among 5 screens becomes 20 - 1 + 4 = 23 and just fits; with a single screen the
        // list is empty and the row disappears.
        s.body.insert(s.body.erase(at), list.begin(), list.end());
        if (s.body.size() > size_t(kBodyRows))
            return ManualError{s.file, "with the list of screens, " +
                                           no_room(s.body.size(), "body lines", "a screen", kBodyRows)};
    }
    return std::nullopt;
}

}  // namespace

std::variant<ManualFile, ManualError> build_manual(std::vector<ManualScreen> screens) {
    if (screens.empty()) return ManualError{"zun.inf", "no screens"};
    // The error names the first screen that has no menu row; the index is valid because there are
    // more than kMaxScreens.
    if (screens.size() > size_t(kMaxScreens))
        return ManualError{screens[kMaxScreens].file,
                           no_room(screens.size(), "screens", "the menu", kMaxScreens)};
    if (auto e = expand_contents(screens)) return *e;
    ManualFile file(screens.size() * kHelpScreenSize);
    for (size_t i = 0; i < screens.size(); ++i) draw_screen(file.data() + i * kHelpScreenSize, screens, i);
    return file;
}

}  // namespace zun::manual
