/*
 * Copies host strings byte by byte into emulated memory, with offsets that wrap inside the
 * segment.
 */
#include "shared/dos_texts.h"

#include "shared/program.h"

namespace zun {

void put_text(Program& p, FarText at, std::string_view text, uint8_t terminator) {
    const pc::Segment mem(p.machine.memory(), at.segment);
    for (size_t i = 0; i < text.size(); ++i) mem.set_u8(uint16_t(at.offset + i), uint8_t(text[i]));
    mem.set_u8(uint16_t(at.offset + text.size()), terminator);
}

bool put_file_name(Program& p, FarText slot, std::string_view name) {
    // The NUL needs a byte as well, so a slot of 80h bytes takes at most 127 characters.
    if (name.size() >= kNameSlotSize || name.find('\0') != std::string_view::npos) return false;
    put_text(p, slot, name, 0);
    return true;
}

}  // namespace zun
