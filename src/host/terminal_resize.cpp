#include "host/terminal_resize.h"

#include <algorithm>

namespace host {

std::string TerminalResize::size_sequence(TerminalSize size) {
    return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

std::string_view TerminalResize::request(TerminalSize size) {
    if (size.columns >= pc::kTextColumns && size.rows >= pc::kTextRows) return {};
    asked_ = {std::max(size.columns, pc::kTextColumns), std::max(size.rows, pc::kTextRows)};
    request_ = size_sequence(asked_);
    restore_ = size_sequence(size);
    return request_;
}

// A terminal that refused still has its first size; one the user resized since keeps the
// size the user chose.
std::string_view TerminalResize::restore(TerminalSize now) const {
    if (restore_.empty() || now != asked_) return {};
    return restore_;
}

}  // namespace host
