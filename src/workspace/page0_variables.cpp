/*
 * Keeps the page-0 run-time variables in emulated memory rather than in C++ objects. Each accessor
 * builds a segment view through small_memories and reads or writes at a fixed offset, so nothing
 * is cached between calls.
 */
#include "workspace/page0_variables.h"

#include "shared/program.h"

namespace zun {

pc::Segment small_memories(Program& p) { return pc::Segment(p.machine.memory(), kSmallMemoriesSegment); }

uint8_t free_units(Program& p) { return small_memories(p).u8(kFreeUnits); }
void set_free_units(Program& p, uint8_t units) { small_memories(p).set_u8(kFreeUnits, units); }
uint16_t selected_name_cell(Program& p) { return small_memories(p).u16(kSelectedNameCell); }
void set_selected_name_cell(Program& p, uint16_t cell) { small_memories(p).set_u16(kSelectedNameCell, cell); }
uint16_t help_handle(Program& p) { return small_memories(p).u16(kHelpHandle); }
void set_help_handle(Program& p, uint16_t handle) { small_memories(p).set_u16(kHelpHandle, handle); }
uint32_t help_offset(Program& p) {
    const pc::Segment m = small_memories(p);
    // The offset is two words, low word first: 0x00012345 lies as 0x2345 and then 0x0001. The cast
    // widens the high word before the shift.
    return m.u16(kHelpOffset) | uint32_t(m.u16(kHelpOffset + 2)) << 16;
}
void set_help_offset(Program& p, uint32_t offset) {
    const pc::Segment m = small_memories(p);
    m.set_u16(kHelpOffset, uint16_t(offset));
    m.set_u16(kHelpOffset + 2, uint16_t(offset >> 16));
}
bool line_input_active(Program& p) { return small_memories(p).u8(kLineInputActive) != 0; }
void set_line_input_active(Program& p, bool on) { small_memories(p).set_u8(kLineInputActive, on ? 1 : 0); }

}  // namespace zun
