#pragma once
// A terminal smaller than the text page is asked to grow to it with the window-size control
// sequence (CSI 8 ; rows ; columns t), and given its own size back at the end. Many terminals
// refuse the request; the renderer then goes on showing that the terminal is too small.

#include <string>
#include <string_view>

#include "host/terminal_sink.h"

namespace host {

class TerminalResize {
public:
    // The bytes that ask a terminal of `size` for at least 80 x 25 (a size it has to spare is
    // kept); empty when it is big enough.
    std::string_view request(TerminalSize size);
    // The bytes that give the terminal its first size back: empty unless a request was made
    // and the terminal, now of size `now`, took it. Allocates nothing (a signal handler calls it).
    std::string_view restore(TerminalSize now) const;

    static std::string size_sequence(TerminalSize size);

private:
    TerminalSize asked_{};
    std::string request_;
    std::string restore_;
};

}  // namespace host
