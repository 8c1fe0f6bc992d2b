/*
 * Numbers colour pairs from 1 upwards as new combinations are asked for, and looks up known ones
 * in a map.
 */
#include "host/terminal_colour_pairs.h"

namespace host {

TerminalColourPairs::TerminalColourPairs(int pair_count, InitPair init_pair)
    : pair_count_(pair_count), init_pair_(std::move(init_pair)) {}

int TerminalColourPairs::pair_for(int foreground, int background) {
    const auto key = std::make_pair(foreground, background);
    if (const auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    // With 8 pairs, 1 to 7 are handed out and an eighth combination gets 0.
    if (next_ >= pair_count_) return 0;
    const int pair = next_;
    if (!init_pair_(pair, foreground, background)) {
        pairs_.emplace(key, 0);  // asked once; the default colours stand in from now on
        return 0;
    }
    // Advances only on success, so a refused number is offered to the next combination.
    ++next_;
    pairs_.emplace(key, pair);
    return pair;
}

void TerminalColourPairs::clear() {
    pairs_.clear();
    next_ = 1;
}

}  // namespace host
