#pragma once
// Writing to a descriptor until all is written: async-signal-safe, so the terminal and the
// error log can be put back from a signal handler.

#include <string_view>

namespace host {

// Gives up quietly when the descriptor refuses more.
void write_all(int fd, std::string_view bytes);

}  // namespace host
