#include "host/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace host {

std::vector<InputEvent> TerminalInput::poll(int64_t now_ns) {
    std::vector<InputEvent> events;
    std::array<uint8_t, 512> buffer;
    while (!closed_) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        if ((p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) break;
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) {
            closed_ = true;
            events.push_back({InputEvent::Kind::kHangup});
            break;
        }
        decoder_.feed(std::span<const uint8_t>(buffer.data(), size_t(n)), now_ns, events);
        if (size_t(n) < buffer.size()) break;
    }
    decoder_.expire(now_ns, events);
    return events;
}

}  // namespace host
