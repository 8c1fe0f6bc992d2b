/*
 * Takes lines off the front of the text until the rest fits; that rest, even an empty one, becomes
 * the last line.
 */
#include "install/console_lines.h"

namespace zun {

std::vector<std::string> console_lines(std::string_view text, size_t columns) {
    std::vector<std::string> lines;
    while (text.size() > columns) {
        // Index `columns` is searched too, so a word ending exactly at the limit stays whole.
        const size_t blank = text.find_last_of(' ', columns);
        const size_t cut = blank == std::string_view::npos || blank == 0 ? columns : blank;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    lines.emplace_back(text);
    return lines;
}

}  // namespace zun
