#pragma once
// One screen of the HELP file as its source gives it, and the room a screen has: a frame
// round the body with the title in its top edge, and the viewer's menu at the right, where
// row r names screen r.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_constants.h"
#include "workspace/help_viewer.h"

namespace zun::manual {

inline constexpr int kBodyRows = 23;        // rows 1-23, inside the frame
inline constexpr int kBodyFirstColumn = 2;  // one blank inside the left edge
inline constexpr int kBodyColumns = 67;     // columns 2-68
inline constexpr int kFrameRightColumn = 70;
inline constexpr int kMenuLabelColumn = kHelpMenuColumn + 1;  // one blank after the frame
inline constexpr int kMenuLabelWidth = pc::kTextColumns - kMenuLabelColumn;
inline constexpr int kTitleWidth = 55;  // so that the contents list fits a body row
inline constexpr int kMaxScreens = kHelpMenuRows;

enum class RunStyle : uint8_t {
    text,
    heading,
    symbol,  // a module's glyph or another screen character, shown bright
};

// CP437 characters of one style.
struct TextRun {
    RunStyle style;
    std::string chars;
};
using TextLine = std::vector<TextRun>;

struct ManualScreen {
    std::string file;  // the source, for messages
    std::string menu;
    std::string title;
    std::vector<TextLine> body;
    // The body row where the list of all screens goes, or -1.
    int contents_row = -1;
};

// Where a source is refused and why: "file:line" and the reason.
struct ManualError {
    std::string where;
    std::string message;
};

int line_width(const TextLine& line);

// A refusal for want of room: "24 body lines; a screen has room for 23".
inline std::string no_room(size_t count, std::string_view what, std::string_view holder, int room) {
    return std::to_string(count) + " " + std::string(what) + "; " + std::string(holder) + " has room for " +
           std::to_string(room);
}

}  // namespace zun::manual
