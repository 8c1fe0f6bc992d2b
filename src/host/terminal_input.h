#pragma once
// Reads the terminal's input descriptor without blocking and decodes what it finds.

#include <cstdint>
#include <vector>

#include "host/terminal_input_decoder.h"

namespace host {

class TerminalInput {
public:
    explicit TerminalInput(int fd) : fd_(fd) {}

    // Everything that arrived since the last call, and a lone Esc whose timeout has run
    // out, decoded in order. After the terminal went away, one kHangup event and then
    // nothing more: the descriptor is no longer read.
    std::vector<InputEvent> poll(int64_t now_ns);
    // The same for an owner that has been told whether the descriptor is readable: it is
    // read only when it is, and otherwise only a pending Esc may run out.
    std::vector<InputEvent> take(int64_t now_ns, bool readable);

    // When poll() must be called again even if no byte arrives (a pending Esc).
    int64_t deadline_ns() const { return decoder_.deadline_ns(); }

    // The descriptor to wait on; -1 once the terminal went away.
    int fd() const { return closed_ ? -1 : fd_; }
    bool closed() const { return closed_; }

private:
    // One read; false when nothing more can come from it now.
    bool read_once(int64_t now_ns, std::vector<InputEvent>& events);
    bool readable_now() const;

    int fd_;
    bool closed_ = false;
    TerminalInputDecoder decoder_;
};

}  // namespace host
