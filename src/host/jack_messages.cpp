#include "host/jack_messages.h"

#include <jack/jack.h>
#include <unistd.h>

#include <string>

#include "host/fd_write.h"

namespace host {

namespace {

// Called on libjack's own threads: one write a line, so lines of two threads do not mix.
void to_standard_error(const char* message) {
    std::string line = message != nullptr ? message : "";
    line += '\n';
    write_all(STDERR_FILENO, line);
}

}  // namespace

void route_jack_messages() {
    jack_set_error_function(to_standard_error);
    jack_set_info_function(to_standard_error);
}

}  // namespace host
