#pragma once
// What a test reads of the text pages.

#include <string>

#include "pc/memory.h"

namespace pc_test {

// Row r of text page 0 with trailing blanks removed.
inline std::string page0_row(const pc::Memory& memory, int r) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += char(memory.read8(pc::linear(0xB800, uint16_t((r * 80 + c) * 2))));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace pc_test
