/*
 * Looks up a variable by walking the environment block entry by entry, straight from emulated
 * memory.
 */
#include "install/environment.h"

#include "pc/dos_names.h"

namespace zun {

namespace {
constexpr uint32_t kEnvironmentMax = 0x8000;  // the most DOS gives an environment
}  // namespace

std::string get_env(const pc::Memory& memory, uint16_t environment, std::string_view name) {
    const std::string wanted = pc::dos_upper(name);
    uint32_t at = 0;
    auto byte = [&](uint32_t i) { return char(memory.read8(pc::linear(environment, uint16_t(i)))); };
    while (at < kEnvironmentMax && byte(at) != '\0') {
        std::string entry;
        for (; at < kEnvironmentMax && byte(at) != '\0'; ++at) entry += byte(at);
        ++at;
        // The length test keeps the index inside the entry, and the "=" test keeps PATH from
        // matching "PATHX=1". An entry "PATH=" gives an empty text, just as a missing name does.
        if (entry.size() > wanted.size() && entry[wanted.size()] == '=' &&
            pc::dos_upper(std::string_view(entry).substr(0, wanted.size())) == wanted)
            return entry.substr(wanted.size() + 1);
    }
    return {};
}

}  // namespace zun
