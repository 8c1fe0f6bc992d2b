#pragma once
// Run-time variables of the page-0 commands, in the small memories segment after the names
// the file routines pass to DOS. None of them is saved with the work space.

#include <cstdint>

#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

struct Program;

// The buffer of DOS line input and of the path shown on page 0.
inline constexpr uint16_t kPathBuffer = 0xF200;
inline constexpr uint16_t kPathBufferSize = 0x50;
inline constexpr uint16_t kFreeUnits = 0xF250;         // byte
inline constexpr uint16_t kSelectedNameCell = 0xF252;  // word: page-0 cell of the selected name
inline constexpr uint16_t kHelpHandle = 0xF254;        // word: handle of the info file, 0 = closed
inline constexpr uint16_t kLineInputActive = 0xF256;   // byte: a line input waits for Enter
inline constexpr uint16_t kHelpOffset = 0xF258;        // dword: info-file offset of the screen last shown
static_assert(kPathBuffer >= kWorkspaceFileNames + 0x100);

pc::Segment small_memories(Program& p);

uint8_t free_units(Program& p);
void set_free_units(Program& p, uint8_t units);
uint16_t selected_name_cell(Program& p);
void set_selected_name_cell(Program& p, uint16_t cell);
uint16_t help_handle(Program& p);
void set_help_handle(Program& p, uint16_t handle);
uint32_t help_offset(Program& p);
void set_help_offset(Program& p, uint32_t offset);
// While it is set, Ctrl-C from the terminal is a key like any other.
bool line_input_active(Program& p);
void set_line_input_active(Program& p, bool on);

}  // namespace zun
