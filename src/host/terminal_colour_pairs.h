#pragma once
// Colour pairs of a curses terminal, allocated when a combination is first drawn and kept.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace host {

class TerminalColourPairs {
public:
    // `init_pair` defines pair n as (foreground, background) and says whether the terminal
    // took it; `pair_count` is how many pairs the terminal has, pair 0 included.
    using InitPair = std::function<bool(int pair, int foreground, int background)>;

    TerminalColourPairs(int pair_count, InitPair init_pair);

    // The pair for the combination; 0 (the terminal's default colours) when the terminal's
    // pairs are used up or it refused the definition.
    int pair_for(int foreground, int background);

    // Forgets every allocation (after the colours were reset).
    void clear();

    // Pairs defined so far.
    int allocated() const { return next_ - 1; }

private:
    int pair_count_;
    InitPair init_pair_;
    int next_ = 1;
    std::map<std::pair<int, int>, int> pairs_;
};

}  // namespace host
