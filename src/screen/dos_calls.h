#pragma once
// The DOS and BIOS calls of the screen routines, made through the emulated PC's interrupts
// like any program's.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zun {

struct Program;

// Offsets of the texts the calls pass, in the data segment from kEditorStrings on.
inline constexpr uint16_t kTutorFileName = 0xFFA0;  // "tutor.scr", NUL-terminated
inline constexpr uint16_t kBeepString = 0xFFB0;     // two BEL and the "$" of print-string

// INT 21h 3Dh for reading: the handle, or nothing when DOS refuses.
std::optional<uint16_t> dos_open_read(Program& p, uint16_t name_offset);
// INT 21h 3Fh into segment:offset: the bytes read, or nothing on a read error.
std::optional<uint16_t> dos_read(Program& p, uint16_t handle, uint16_t segment, uint16_t offset,
                                 uint16_t count);
void dos_close(Program& p, uint16_t handle);
// INT 21h 09h of a "$"-terminated text in the data segment.
void dos_print(Program& p, uint16_t text_offset);
// Writes `text` and a terminating byte into the data segment.
void put_data_string(Program& p, uint16_t offset, std::string_view text, uint8_t terminator);

// INT 16h 00h: waits for a key and returns it (scan code high, character low).
uint16_t bios_read_key(Program& p);

}  // namespace zun
