#pragma once
// Environment variables of the DOS environment block: entries "NAME=value", each ended by
// NUL, an empty entry ending the block.

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/memory.h"

namespace zun {

// The value of the first entry whose name equals `name` (a-z folded to upper case on both
// sides) with "=" right where the name ends; an empty text when there is none.
std::string get_env(const pc::Memory& memory, uint16_t environment, std::string_view name);

}  // namespace zun
