#pragma once
// The environment switches that make a test rewrite its checked-in files instead of comparing
// with them: on when set to anything but "0" (or nothing).

#include <cstdlib>
#include <string_view>

namespace zun::test {

inline bool regenerate_switch_on(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v && std::string_view(v) != "0";
}

}  // namespace zun::test
