#pragma once
// A main program copied to a place of its own, its ConfigBlock changed as the setup utility
// would change it.

#include <filesystem>
#include <functional>
#include <string>

#include "shared/config_block.h"
#include "shared/config_file.h"

namespace zun::test {

// Copies the program at `from` to `to`, making its directory, and lets `configure` change the
// copy's ConfigBlock; "" or what could not be read or written.
inline std::string copy_configured_program(const std::filesystem::path& from, const std::filesystem::path& to,
                                           const std::function<void(ConfigImage&)>& configure) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    ConfigRead cfg = read_config_file(to);
    if (!cfg.ok()) return cfg.error;
    configure(cfg.image);
    return write_config_file(to, cfg.image);
}

}  // namespace zun::test
