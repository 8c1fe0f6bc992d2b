/*
 * Moves bytes from the terminal's descriptor into the decoder and returns the events that come
 * out. poll() asks the descriptor itself whether it is readable, while take() trusts its caller
 * for the first read.
 */
#include "host/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace host {

namespace {
constexpr size_t kReadBytes = 512;
}  // namespace

std::vector<InputEvent> TerminalInput::poll(int64_t now_ns) { return take(now_ns, readable_now()); }

// A full read may have left more behind; only then is the descriptor asked again.
std::vector<InputEvent> TerminalInput::take(int64_t now_ns, bool readable) {
    std::vector<InputEvent> events;
    if (readable) {
        while (read_once(now_ns, events) && readable_now()) {}
    }
    // Runs even when nothing was read, so that a lone Esc can still time out.
    decoder_.expire(now_ns, events);
    return events;
}

bool TerminalInput::readable_now() const {
    for (;;) {
        if (closed_) return false;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        // A hang-up or error counts as readable, so that the read that follows meets it and closes
        // the input.
        return ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}

bool TerminalInput::read_once(int64_t now_ns, std::vector<InputEvent>& events) {
    if (closed_) return false;
    std::array<uint8_t, kReadBytes> buffer;
    ssize_t n;
    do {
        n = ::read(fd_, buffer.data(), buffer.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno == EAGAIN) return false;
    // End of file and any error but EAGAIN count as the terminal going away; closed_ keeps the
    // event from being sent twice.
    if (n <= 0) {
        closed_ = true;
        events.push_back({InputEvent::Kind::kHangup});
        return false;
    }
    decoder_.feed(std::span<const uint8_t>(buffer.data(), size_t(n)), now_ns, events);
    return size_t(n) == buffer.size();
}

}  // namespace host
