#pragma once
// What a test reads of the text pages.

#include <string>

#include "pc/memory.h"
#include "pc/pc_constants.h"

namespace pc_test {

// Row r of text page 0 with trailing blanks removed.
inline std::string page0_row(const pc::Memory& memory, int r) {
    std::string text;
    for (int c = 0; c < 80; ++c)
        text += char(memory.read8(pc::linear(pc::kTextSegment, uint16_t((r * 80 + c) * 2))));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline uint8_t page0_attribute(const pc::Memory& memory, int r, int c) {
    return memory.read8(pc::linear(pc::kTextSegment, uint16_t((r * 80 + c) * 2 + 1)));
}

}  // namespace pc_test
