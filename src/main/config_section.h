#pragma once
// The ConfigBlock as the program file carries it: a 256-byte writable ELF section ".zuncfg",
// which the setup utility finds through the section headers and edits in the file.

#include "pc/memory.h"
#include "shared/config_block.h"

namespace zun {

// The one global of the program, by its nature: it is the program file's own storage for the
// block. Each build links exactly one definition (config_section_mpu.cpp or _key.cpp).
extern ConfigImage config_section;

// Copies the section to the ConfigBlock at 0000h of the data segment.
void load_config_section(pc::Segment ds);

}  // namespace zun
