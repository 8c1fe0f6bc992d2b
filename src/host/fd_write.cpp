/*
 * Loops over write(2): a partial write advances the view, EINTR retries, and any other failure
 * drops the rest.
 */
#include "host/fd_write.h"

#include <unistd.h>

#include <cerrno>

namespace host {

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(size_t(n));
    }
}

}  // namespace host
